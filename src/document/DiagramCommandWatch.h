#pragma once
// Hears every diagram command that RunDiagramCommand runs: once before the
// command changes anything and once after it is whole, its notices sent.
// What must follow every change of the family (the heir records held
// against it, the question that offers to set them anew) is written here
// once, so that a new command gets it without writing it.
//
// Contract:
// - The session calls its one watch (DiagramSession::SetCommandWatch) for
//   the outermost command only: commands run from CommandDone (a question's
//   answer carried out) are not watched; the watch sees their changes
//   itself.
// - Each CommandStarting is followed by exactly one CommandDone (the command
//   is whole) or CommandUndone (the command failed and the store and the
//   drawing are back as they were; it must not throw).
// - CommandDone may ask questions and run commands; a RuntimeError from it
//   shows the command's error box but leaves the command as done.
class DiagramSession;

class DiagramCommandWatch {
public:
    virtual ~DiagramCommandWatch() = default;
    virtual void CommandStarting(DiagramSession& session) = 0;
    virtual void CommandDone(DiagramSession& session) = 0;
    virtual void CommandUndone(DiagramSession& session) noexcept = 0;
};

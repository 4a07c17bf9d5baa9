#pragma once
// The one road by which the program's saves reach the disk. Each function
// either finishes its whole job or throws RuntimeError, so that a save on a
// full disk or a failing device is reported instead of leaving a short or
// empty file behind:
//   61 "ディスクの空き容量が不足しています。" when the disk or the user's quota
//      is full (ENOSPC, EDQUOT);
//   75 naming the path, with the cause in the program's words where it is
//      one a user can act on (no permission, a read-only place, a folder of
//      that name, a name too long, links that lead in a loop, a device
//      error; for a new file, its folder not there); the system's own words
//      go to the log.
// Paths are file system paths (no Qt resources); relative ones are taken
// from the current folder.
//
// Fault injection, for tests: every write, fsync, rename and unlink done here
// is one operation point (except the removal of a temporary file after a
// failure or left by a killed write, which only cleans up), and so is each countPoint() call made by another
// layer at a step it wants counted (just before a database commit, say).
// Each point first adds one to the operation count; the point whose new count
// equals the plan's failAt does not run: it fails as the system would with
// EIO, or, with kill, the process ends at once with _exit(86) as in a crash.
// The plan stays until replaced; the count runs on until reset, so a plan
// fires at most once per reset. With no plan (failAt < 1) nothing is
// injected. The count and the plan are shared by every thread.
#include <QByteArray>
#include <QString>
#include <functional>

namespace FileOps {

// Replaces path with exactly bytes, or leaves it as it was. The bytes go to
// a new temporary file in path's folder, are checked to be all there (the
// file's size), synced to the device and renamed over path; then the folder
// is synced so that the new name survives a power cut. A file that existed
// keeps its permission bits; a new one gets 0666 less the umask. On a
// failure before the rename nothing at path is replaced and the temporary
// file is removed. A failure to sync the folder after the rename still
// throws: path then holds the new bytes whole, but they are not known to be
// on the device.
void writeAtomically(const QString& path, const QByteArray& bytes);

// writeAtomically for a file made for the user to take away (a PDF, a page
// image, a .docx), where the user is the judge of what may be replaced:
//  - a path that is a symbolic link is written through it: the file at the
//    end of its links takes the bytes (its temporary beside it), the link
//    stays;
//  - the temporary files that an earlier write of the file left when the
//    program was killed are removed, and only those: a temporary that
//    another output of the same name (another window, another user of a
//    shared folder) is writing is held by it and left alone. They are found
//    also in a folder the user may write in but not list, and also where
//    the target (and so its temporary) may be written but not read;
//  - a target that whyNotReplaceable refuses is refused (75, its words)
//    before anything is made or written;
//  - a name the file system takes is written, however long: the temporary
//    name is cut to fit where the target's name leaves it no room.
// Every failure, whether making the bytes or writing them, is told in one
// way: a full disk (61) names the file, and where a file of that name was
// there before and is still the one there when the failure is told (not
// one that another output of the name put there meanwhile), the message
// ends by saying that it is unchanged. A temporary file that another program removed while it was being
// written is told as that, without a word on what the name now holds. Once
// the new file is in place, a failure to sync the folder is only logged: the
// file is whole under its name. So a call either throws with path as it was
// (or as another program left it), or returns with path holding bytes.
void writeOutput(const QString& path, const QByteArray& bytes);
// The same, the bytes made by make only once the target is known to be
// replaceable (so the user is not kept waiting for a refusal); whatever
// RuntimeError make throws is told as the write's own failures are.
void writeOutput(const QString& path, const std::function<QByteArray()>& make);
// Why a file made for the user may not be put at path, in the program's
// words naming it: a folder of that name, a file the user made read-only
// (no write permission for anyone, or none for this user), which is refused
// even where the system would let the program replace it, a folder that is
// not there, or links that lead in a loop. Empty when path is free or a
// file the user may write.
QString whyNotReplaceable(const QString& path);
// Removes the temporary files that writeAtomically or writeOutput of path
// left beside it when the program was killed during them; one that a
// running write holds is left. A write takes the lowest free number for its
// temporary, so where the folder cannot be listed they are looked up by
// number, up to a run of unused ones. Only cleans up: no operation point,
// and a name that cannot be removed is left.
void removeLeftTemporaries(const QString& path);

// Creates or truncates path and writes bytes into it, checks the size and
// syncs the file; for a caller that renames the file into place itself. On
// failure the half-written file is removed.
void writeNew(const QString& path, const QByteArray& bytes);

// Makes the folder path inside a folder that is there: false, with nothing
// changed, when the name is taken. Any other failure throws naming the
// folder it was to be made in, which is the one the user knows (the new
// folder's own name may be the program's), and why: not there, no
// permission, a read-only place, a full disk. Not an operation point.
bool makeFolder(const QString& path);
// Renames from to to, replacing a file at to.
void rename(const QString& from, const QString& to);
// Renames from to to only when to does not exist: false, with nothing
// changed, when the name is taken (a file, or a folder that is empty or not);
// throws for any other failure. Where the file system cannot rename without
// replacing, the name is tested first and then renamed, which another
// program could race.
bool renameNoReplace(const QString& from, const QString& to);
// Removes the file; a missing file is fine. Folders are not removed.
void remove(const QString& path);
// Syncs an existing file's content to the device.
void syncFile(const QString& path);
// Syncs a folder, so that names created, renamed or removed in it survive a
// power cut.
void syncFolder(const QString& folder);

struct FaultPlan {
    int failAt = -1;   // the operation point (1, 2, …) that fails; below 1: none
    bool kill = false; // end the process there instead of failing
    // Every later point fails as well, as on a device that has gone away:
    // the plan then fires on each point from failAt until it is replaced.
    bool onward = false;
};
void setFaultPlan(const FaultPlan& plan);
// For tests of another program acting at a given moment (a second output
// of the same file, say): the operation point `at` of the same count first
// runs meanwhile, then goes on as the plan says. What meanwhile does passes
// points of its own, which count on. Stays until replaced; at < 1 or an
// empty meanwhile runs nothing.
void setMeanwhile(int at, const std::function<void()>& meanwhile);
// The operation points passed since the last reset.
int operationCount();
void resetOperationCount();
// One operation point for another layer; what names it in the error
// (RuntimeError 75) when the plan makes it fail.
void countPoint(const char* what);

} // namespace FileOps

#pragma once
// What every fuzz target shares: services that answer the readers' boxes
// without a window, one scratch file per target that each input overwrites,
// and a check that stops the run loudly when a reader breaks its contract.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// Puts the silent services in force once: every message box is answered OK
// without showing anything; a dialog of the program's own aborts the run,
// because a reader has no business opening one.
void installSilentUi();

// The path of a file named name in a temporary folder kept for the whole run;
// the same name always gives the same path.
QString scratchPath(const QString& name);

// Replaces the content of the file at path with the input, so that readers
// that only take a path see exactly these bytes. Also removes the database
// side files (-journal, -wal, -shm) a previous input may have left, so one
// input never reads another's leftovers.
void writeScratch(const QString& path, const uint8_t* data, size_t size);

// Aborts with the message when the condition is false: a broken contract is a
// finding just as a crash is.
void check(bool condition, const char* message);

} // namespace fuzz

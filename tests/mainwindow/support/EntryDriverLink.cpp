// The entry tests' dialog helpers, compiled in for the main window tests
// that fill the entry dialogs.
#include "entry/support/EntryDriver.cpp"

// The model tests' family builder, compiled in for the entry tests that read
// a store.
#include "model/support/FamilyBuilder.cpp"

#pragma once
// Shows the hourglass over the whole program while a long piece of work runs
// on the user-interface thread, and always gives the arrow back, also when
// the work throws. Guards nest.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

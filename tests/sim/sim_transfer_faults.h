#pragma once

// Faults of the configuration transfers ("#42" download, "#45"/"#46"
// upload). Counts start at 1; 0 switches a fault off.
struct SimTransferFaults {
    // ---- download: the answer to "#42" ------------------------------------
    int corruptLine = 0;        // the Nth line of the answer goes out with its checksum off by one
    int silentAfterLine = 0;    // the answer stops after N lines: no further line, no end line
    int lostLine = 0;           // the Nth line is never sent; the next one keeps its own number
    int downloadFaultTimes = 1; // how many answers to "#42" carry the faults (-1: every one)

    // ---- upload -------------------------------------------------------------
    int rejectLine = 0;         // the Nth "#45" line received is answered "#BA0"
    int loseUploadLine = 0;     // the Nth "#45" line is lost on the way: the device's count is one short
    int silentClose = 0;        // the Nth "#46" gets no answer
    bool silentLines = false;   // accepted "#45" lines get no answer (else "#BA1")
};

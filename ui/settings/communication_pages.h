#pragma once

class ApplicationShell;
class AutVozPage;
class Comms;
class ConfModbusPage;
class GprsPage;
class GruposPage;
class ZentaroPage;

// The communication and bus settings pages besides the general page.
struct CommunicationPages {
    AutVozPage* autVoz = nullptr;
    GprsPage* gprs = nullptr;
    ConfModbusPage* confModbus = nullptr;
    GruposPage* grupos = nullptr;
    ZentaroPage* zentaro = nullptr;
};

// Creates the voice list, GPRS, MODBUS port, analog groups and Zentaro pages
// and registers them for their tree nodes ("Aut_Voz", "GPRS", "MODBUS",
// "Grupos") and the dispatch key "PCAT". The voice list and the MODBUS port
// follow the link's state through comms. At start-up, once the store holds
// its defaults, the voice list's macro becomes none (-1) and the Zentaro
// settings take 1 s and 3 Hz where they hold no listed value; the pages are
// loaded with the others. Call before the shell's start().
CommunicationPages InstallCommunicationPages(ApplicationShell& shell, Comms& comms);

#pragma once

#include "link/download_parser.h"
#include "shell/store.h"

class Comms;

// Reads the whole configuration of the connected datalogger into `store`
// over the link: the request "#42", answered by the "#BD" lines and the end
// line (see DownloadConfiguration for the attempts and the fresh store).
//
// False at once, with nothing sent and nothing changed, when the port is
// closed, when the device has not reported its features on this link
// (DeviceState::ReportedFeatures), or when another link operation holds the
// busy flag (it stays with that operation). Otherwise the flag is held for
// the whole download and let go on return.
// The reply wait is the link's ReplyTimeout; the device's feature mask and
// the selected model come from the link. On success `store` holds the
// device's configuration and the caller reloads every page from it; after a
// failure `store` is untouched. progress: see DownloadConfiguration.
bool ReadConf(Comms& comms, ConfigStore& store, const DownloadProgressFn& progress = {});

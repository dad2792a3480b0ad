#pragma once

// One port per settings file "Settings/Port*.ini" of the data folder, in sorted order; a
// file whose PortType is NONE (or missing) makes none. A client station makes none. Before
// the first port exists, each kind of port gets its work: the decoder of its message format,
// the GSM modem's dialogue, the periodic service and the virtual receivers' polling.
void CreatePorts();

[VirtualReceivers]
Path=Receiver port virtual receivers
Level=1
Category=15
Select=SECTION=Name=Address
Description=The virtual receivers polled by this port, one per line.


[Template/CorvaneReceivers]
Description=Settings editor template

[Receivers]
Path=Corvane receivers
Level=1
Category=7
Select=SECTION=Receiver=Description
Description=The Corvane receivers that a comment window offers for sending an alarm by hand: one per line, the receiver name, "=" and any text.

[Translate]
Path=Receiver port translations
Level=0
Category=11
Select=SECTION=Protocol=Translation
Description=Translations of each protocol: the protocol name, "=" and the translation names separated by ",".


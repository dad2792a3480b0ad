[Users]
Path=Users
Level=1
Category=14
Select=SECTION=Login=Name,Signature,Password,Level
Description=One user per line: the login name, "=", then name, signature, password and level (0 to 2) separated by ",". The password is stored as its hash when saved.


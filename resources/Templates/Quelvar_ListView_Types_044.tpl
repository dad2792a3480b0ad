[Template/ListView_Types]
Description=Settings editor template

[Column1]
Path=Lists and display/Type-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 1 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column2]
Path=Lists and display/Type-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 2 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column3]
Path=Lists and display/Type-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 3 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column4]
Path=Lists and display/Type-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 4 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

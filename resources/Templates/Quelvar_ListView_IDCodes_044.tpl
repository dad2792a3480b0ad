[Template/ListView_IDCodes]
Description=Settings editor template

[Column1]
Path=Lists and display/ID-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 1 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column2]
Path=Lists and display/ID-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 2 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column3]
Path=Lists and display/ID-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 3 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column4]
Path=Lists and display/ID-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 4 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column5]
Path=Lists and display/ID-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 5 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column6]
Path=Lists and display/ID-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 6 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column7]
Path=Lists and display/ID-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 7 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column8]
Path=Lists and display/ID-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 8 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column9]
Path=Lists and display/ID-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 9 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column10]
Path=Lists and display/ID-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 10 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column11]
Path=Lists and display/ID-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 11 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column12]
Path=Lists and display/ID-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 12 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column13]
Path=Lists and display/ID-code list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of column 13 in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

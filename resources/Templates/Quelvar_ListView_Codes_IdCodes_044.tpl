[Template/ListView_Codes_IdCodes]
Description=Settings editor template

[Column1]
Path=Lists and display/ID-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=900
Description=Width of the column "ID code" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

[Column2]
Path=Lists and display/ID-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=1110
Description=Width of the column "Originator" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

[Column3]
Path=Lists and display/ID-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=2175
Description=Width of the column "Object name" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

[Column4]
Path=Lists and display/ID-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=1600
Description=Width of the column "Alive test (min)" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

[Column5]
Path=Lists and display/ID-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=1365
Description=Width of the column "Map file" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

[Column6]
Path=Lists and display/ID-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=630
Description=Width of the column "Map X" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

[Column7]
Path=Lists and display/ID-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=600
Description=Width of the column "Map Y" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

[Column8]
Path=Lists and display/ID-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=1850
Description=Width of the column "Export alarm code" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

[Column9]
Path=Lists and display/ID-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=1600
Description=Width of the column "Export protocol" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

[Column10]
Path=Lists and display/ID-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=1050
Description=Width of the column "Customer" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

[Column11]
Path=Lists and display/ID-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=1200
Description=Width of the column "Match CLID" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

[Column12]
Path=Lists and display/ID-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=1500
Description=Width of the column "CLID alive test" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

[Column13]
Path=Lists and display/ID-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=1450
Description=Width of the column "Reset ID code" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

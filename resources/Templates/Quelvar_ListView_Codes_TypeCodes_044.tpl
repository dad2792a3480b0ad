[Template/ListView_Codes_TypeCodes]
Description=Settings editor template

[Column1]
Path=Lists and display/Type-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=1035
Description=Width of the column "Type code" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

[Column2]
Path=Lists and display/Type-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=750
Description=Width of the column "Priority" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

[Column3]
Path=Lists and display/Type-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=3500
Description=Width of the column "Name" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

[Column4]
Path=Lists and display/Type-code file editor column widths
Level=2
Category=2
Select=TEXT
Default=1650
Description=Width of the column "Reset type code" in twips (15 twips are one pixel on a normal screen); 0 hides it. Saved when the editor saves.

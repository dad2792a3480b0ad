[Template/ListView_UnAcked]
Description=Settings editor template

[Columns]
Path=Lists and display/Unacknowledged list
Level=1
Category=2
Select=TEXT
Default=
Description=The event fields shown as columns, in order, separated by "," without blanks (read at the next start): STATUS, REPEATED, DATE, TIME, ACKDATE, ACKTIME, PROTOCOLTYPE, PRIO, IDCODE, TYPECODE, ALARMCODE, ALARMCODETOSTORE, EXTRATEXT, TRPRIO, TRTYPECODE, TRIDCODE, TRMAPNAME, TRFILE, RSTTYPECODE, FILEPOINTER, SIASTATUS, SIAADDRESS, SIAMODIFIER, USER, SENTTOCORVANE, ARRIVEDDATE, ARRIVEDTIME, SMALLCOMMENT, ORIGINATOR, NUMBER, PORTDESCRIPTION, OBJECTCOMMENTS, CUSTOMER, LINECARDNUMBER, OBJECTSPECIFICTYPECODE, ALARMID, DATETIME, ACKDATETIME, RSTIDCODE, OBJECTINFORMATION. TRPRIO or PRIO gives the priority that colours the rows.

[Column1]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 1 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column2]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 2 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column3]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 3 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column4]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 4 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column5]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 5 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column6]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 6 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column7]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 7 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column8]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 8 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column9]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 9 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column10]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 10 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column11]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 11 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column12]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 12 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column13]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 13 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column14]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 14 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column15]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 15 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column16]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 16 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column17]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 17 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column18]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 18 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column19]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 19 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column20]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 20 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column21]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 21 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column22]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 22 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column23]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 23 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column24]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 24 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column25]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 25 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column26]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 26 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column27]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 27 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column28]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 28 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column29]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 29 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column30]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 30 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column31]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 31 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column32]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 32 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column33]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 33 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column34]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 34 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column35]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 35 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column36]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 36 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column37]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 37 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column38]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 38 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column39]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 39 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

[Column40]
Path=Lists and display/Unacknowledged list/Column widths
Level=2
Category=2
Select=TEXT
Default=200
Description=Width of configured column 40 (the status-icon column is not counted) in twips (15 twips are one pixel on a normal screen). Saved when the station closes.

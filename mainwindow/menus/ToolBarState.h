#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The toolbar's button states as a value of the window's state, so that the rules are
// checked without a window.
class ToolBarState {
public:
    static constexpr int ShowLastPressedImage = 12;
    static constexpr int ShowLastReleasedImage = 4;

    // What the buttons depend on, read from the window at one moment.
    struct Snapshot {
        int tab = 0;
        int unackedRows = 0;
        bool unackedHasCurrent = false;
        bool ackedHasCurrent = false;
        bool idCodeHasCurrent = false;
        bool lastSelectedUnacked = false;
        bool lastSelectedAcked = false;
        // A node without children, that is a translation, is selected in the tree.
        bool translationNodeSelected = false;
        qint16 soundState = 0;
        bool tabAutomaticChecked = false;
        bool showLastChecked = false;
    };

    struct Buttons {
        bool closeAll = false;
        bool closeAlarm = false;
        bool soundStop = false;
        bool showLastPressed = false;
        int showLastImage = ShowLastReleasedImage;
        bool printSelected = false;
        bool showComments = false;
        bool editIDCodes = false;
        bool editTypes = false;
        bool setService = false;
        bool operator==(const Buttons&) const = default;
    };

    static Buttons Calc(const Snapshot& state);

    // Whether the drop-down of "SetService" opens the service menu of the current ID code.
    static bool MayOpenServiceMenu(bool hasTranslation, bool hasIDCodeRow, bool isNetworkClient, qint16 userLevel);

    // The map menu caption, in upper case, that a map reference "<file>/<X>/<Y>" of a
    // translation stands for; empty when the reference names no map.
    static QString MapTarget(const QString& translationFile, const QString& mapName);
    // The entry (counted from 1) of the first caption equal to the target without regard to
    // case; 0 for an empty target or no match.
    static int FindMapEntry(const QStringList& captions, const QString& target);
};

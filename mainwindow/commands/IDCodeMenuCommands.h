#pragma once

#include "platform/DateValue.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class cIDCode;
class cTranslate;

// What the ID-code popup menu does to the chosen object: comments, information texts, the
// alive-test restart and the service modes. A server or stand-alone station changes the
// object and journals the change in ".ServiceOut"; a client asks its server instead. On a
// client every command first checks the user's level, and again after a dialog.
class IDCodeMenuCommands {
public:
    struct Target {
        std::shared_ptr<cTranslate> translation;
        std::shared_ptr<cIDCode> idCode;
    };

    // The popup's state before it is shown.
    struct PopupEntries {
        bool resetEnabled = false;
        // One caption per type code / data code: code, " *" when an information text
        // exists, a tab and the name.
        QStringList typeCodeCaptions;
        QStringList dataCodeCaptions;
        bool typeCodeMenuEnabled = false;
        bool dataCodeMenuEnabled = false;
    };

    // The service submenu's state after the expiry check.
    struct ServiceMenuState {
        bool inUseChecked = false;
        bool withoutEndChecked = false;
        QString stateCaption = QStringLiteral("(...)");
        bool stateEnabled = false;
        bool stateChecked = false;
    };

    // Shows the period dialog modally over PeriodChoice().
    using PeriodDialog = std::function<void()>;

    // selectedSlotTag: the protocol slot of the tree's chosen node, -1 when it has none.
    static PopupEntries PreparePopup(const cTranslate& translation, const cIDCode& idCode, int selectedSlotTag);

    static void Comments(const Target& target);
    static void EditInformation(const Target& target);
    // caption: the chosen type-code or data-code entry.
    static void EditSpecificInformation(const Target& target, const QString& caption);
    static void ResetAliveTestTimer(const Target& target);
    static ServiceMenuState OpenServiceMenu(const Target& target);
    static void InUse(const Target& target);
    // index 0: logging only without end; k: the k-th entry of ServiceIntervals.
    static void LoggingOnly(const Target& target, int index);
    static void ServicePeriod(const Target& target, const PeriodDialog& dialog);

    // Whether this station's user may do it: always on a server or stand-alone station.
    static bool MayChangeObjects();
    static bool MayEditInformation();

    // The code of a type-code or data-code entry's caption.
    static QString CodeOfCaption(const QString& caption);
};

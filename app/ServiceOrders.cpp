/*
 * Takes service orders for one translation from files in the shared folder's "Data/" subfolder and
 * applies them to its ID codes. Take first finishes a ".ServiceIn$$$" file left from an earlier
 * pass, then renames a new ".ServiceIn" to that name and reads it. ApplyFile passes each bounded
 * line to Apply and deletes the file once it has been read to the end. Apply writes the mode and
 * period into the ID code, refreshes the translation view and, on a network server, sends them to
 * the clients.
 */
#include "app/ServiceOrders.h"

#include "core/calls/StationLinkCalls.h"
#include "core/log/SystemLog.h"
#include "core/settings/StationReset.h"
#include "core/settings/StationState.h"
#include "core/text/LanguageTexts.h"
#include "core/text/OutsideName.h"
#include "core/text/StringHelpers.h"
#include "intake/calls/TranslationCalls.h"
#include "intake/translations/cTranslate.h"
#include "platform/Ansi.h"
#include "platform/PathResolver.h"
#include "platform/ValueConversion.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace ServiceOrders {

namespace {

// Text numbers for the refused-name report and the skipped-line log entry.
constexpr qint32 OrderNameRefused = 5150;
constexpr qint32 OrderLineTooLong = 5153;
// Far above "ID code;mode;begin;end".
constexpr qint64 MaxLineBytes = 1024;

// Names already reported as refused: the check runs every few seconds.
QSet<QString>& RefusedNames()
{
    static QSet<QString> names;
    return names;
}

void ResetRefusedNames()
{
    RefusedNames().clear();
}

// Hands ResetRefusedNames to StateResetRegistration at static initialization.
const StateResetRegistration resetRegistration(&ResetRefusedNames);

// A name that passes IsSafeName passes every time. A refused name goes to OutsideName::Accept only
// the first time it is seen, and is refused silently after that.
bool AcceptName(const QString& name)
{
    if (PathResolver::IsSafeName(name))
        return true;
    if (!RefusedNames().contains(name)) {
        RefusedNames().insert(name);
        OutsideName::Accept(name, OrderNameRefused);
    }
    return false;
}

// Reads length characters from start. A field that is too short gives a shorter or empty piece.
// For "12345678901234", Part(field, 4, 2) reads "56" and gives 56.
int Part(const QString& field, int start, int length)
{
    return int(Val(field.mid(start, length)));
}

// Line by line: the file comes from outside and may be of any size. A line longer than any
// order is skipped. An unreadable file stays for the next pass.
void ApplyFile(const cTranslate& translation, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    bool skipped = false;
    while (!file.atEnd()) {
        // A line of up to MaxLineBytes comes back with its newline. A longer line comes back cut
        // off, with no newline, while the file still has bytes.
        QByteArray line = file.readLine(MaxLineBytes + 1);
        if (line.endsWith('\n'))
            line.chop(1);
        else if (!file.atEnd()) {
            skipped = true;
            char byte = 0;
            while (file.getChar(&byte) && byte != '\n') {
            }
            continue;
        }
        // Accepts files with CRLF line ends.
        if (line.endsWith('\r'))
            line.chop(1);
        // The result is ignored, so a line whose ID code is unknown is skipped without a report.
        Apply(translation, Ansi::Decode(line));
    }
    file.close();
    // One log entry per file, however many lines were skipped.
    if (skipped)
        WriteSysLog(GetText(OrderLineTooLong) + QStringLiteral(" (") + OutsideName::Printable(translation.m_FileName) + u')', 3);
    QFile::remove(path);
}

}  // namespace

void Take(const cTranslate& translation)
{
    const QString& name = translation.m_FileName;
    if (!AcceptName(name))
        return;
    const QString folder = State().SharedFolder + QStringLiteral("Data/");
    const QString left = PathResolver::Resolve(folder + name + QStringLiteral(".ServiceIn$$$"));
    // A left file that cannot be opened is kept, and the existence check at the rename then holds
    // the new file back.
    if (QFileInfo::exists(left))
        ApplyFile(translation, left);

    const QString incoming = PathResolver::Resolve(folder + name + QStringLiteral(".ServiceIn"));
    if (!QFileInfo::exists(incoming))
        return;
    const QString taking = PathResolver::Resolve(folder) + name + QStringLiteral(".ServiceIn$$$");
    // An existing ".ServiceIn$$$" or a failed rename leaves ".ServiceIn" in place for the next
    // pass.
    if (QFileInfo::exists(taking) || !QFile::rename(incoming, taking))
        return;
    ApplyFile(translation, taking);
}

bool Apply(const cTranslate& translation, const QString& line)
{
    // The first field is upper-cased before the lookup.
    const qsizetype index = translation.m_IdCodes.IndexOfCode(GetField(line, 0, QStringLiteral(";")).toUpper());
    if (index < 0)
        return false;
    cIDCode& idCode = *translation.m_IdCodes.At(index);
    // A mode that is not a number becomes 0.
    idCode.m_ServiceMode = CInt(Val(GetField(line, 1, QStringLiteral(";"))));
    idCode.m_ServicePeriodBegin = ParseTime(GetField(line, 2, QStringLiteral(";")));
    idCode.m_ServicePeriodEnd = ParseTime(GetField(line, 3, QStringLiteral(";")));
    TranslationView().UpdateIDCodeItem(translation, idCode);
    if (State().IsNetworkServer)
        StationLink().SendServiceModeToClients(translation.m_FileName, idCode.m_IdCode, idCode.m_ServiceMode,
                                               idCode.m_ServicePeriodBegin, idCode.m_ServicePeriodEnd);
    return true;
}

DateValue ParseTime(const QString& field)
{
    const DateValue day = DateValue::DateSerial(Part(field, 0, 4), Part(field, 4, 2), Part(field, 6, 2));
    const DateValue time = DateValue::TimeSerial(Part(field, 8, 2), Part(field, 10, 2), Part(field, 12, 2));
    // The date's serial plus the time's serial make one value.
    return DateValue(day.Serial() + time.Serial());
}

}  // namespace ServiceOrders

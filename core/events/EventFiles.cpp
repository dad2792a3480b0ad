#include "core/events/EventFiles.h"

#include "core/log/EventStoreLog.h"
#include "core/settings/StationState.h"
#include "platform/PathResolver.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace EventFiles {

namespace {

// The letters of an event file's name, "A" and ".eve"; the rest are digits and the dot.
constexpr std::array<qsizetype, 4> LetterPositions{0, 9, 10, 11};

// Every spelling of the name that differs in the case of its letters, in the order in which
// the path resolver prefers one of them.
std::array<QString, 1 << LetterPositions.size()> Spellings(const QString& name)
{
    std::array<QString, 1 << LetterPositions.size()> spellings;
    for (size_t upper = 0; upper < spellings.size(); ++upper) {
        QString& spelling = spellings[upper] = name;
        for (size_t letter = 0; letter < LetterPositions.size(); ++letter) {
            QChar& c = spelling[LetterPositions[letter]];
            c = (upper >> letter) & 1U ? c.toUpper() : c.toLower();
        }
    }
    std::sort(spellings.begin(), spellings.end());
    return spellings;
}

}  // namespace

QString InDataFolder(const QString& name)
{
    return PathResolver::Resolve(State().DataFolder + QStringLiteral("Data/") + name);
}

QString EventsDatAsNamed()
{
    return State().DataFolder + QStringLiteral("Data/Events.DAT");
}

QString EventsDat()
{
    return PathResolver::Resolve(EventsDatAsNamed());
}

QString EventFolder()
{
    return InDataFolder(QStringLiteral("Events")) + u'/';
}

// The events folder holds a file per event and changes with every event, so it is not listed
// to find a name in any case: the few spellings of the name are tried instead.
QString EventFile(qint32 number)
{
    const QString folder = EventFolder();
    const QString name = EventFileName(number);
    if (QFileInfo::exists(folder + name))
        return folder + name;
    for (const QString& spelling : Spellings(name)) {
        if (QFileInfo::exists(folder + spelling))
            return folder + spelling;
    }
    return folder + name;
}

QString EventFileName(qint32 number)
{
    return u'A' + (QStringLiteral("0000000") + QString::number(number)).right(7) + QStringLiteral(".eve");
}

std::optional<qint32> NumberOf(const QString& name)
{
    if (name.size() != 12 || (name[0] != u'A' && name[0] != u'a')
        || name.right(4).compare(QLatin1String(".eve"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    qint32 number = 0;
    for (int i = 1; i <= 7; ++i) {
        const char16_t digit = name[i].unicode();
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        number = number * 10 + (digit - u'0');
    }
    return number;
}

// The folder holds a file per event: its names are read without a look at each file, and
// sorted by number rather than compared as texts.
std::vector<Listed> ListEventFiles(const QString& folder)
{
    std::vector<Listed> listed;
    QDirIterator names(folder, QDir::Files | QDir::System);
    while (names.hasNext()) {
        const QString name = names.nextFileInfo().fileName();
        if (const std::optional<qint32> number = NumberOf(name))
            listed.push_back({*number, name});
    }
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        return a.number != b.number ? a.number < b.number : a.name < b.name;
    });
    return listed;
}

bool ReadWholeQuietly(const QString& path, QByteArray& bytes, QString& problem)
{
    QFile file(path);
    // Unbuffered: the whole file is wanted, so no buffer of the device's own is filled first.
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return true;
    }
    problem = file.errorString();
    return false;
}

bool ReadWhole(const QString& path, QByteArray& bytes)
{
    QString problem;
    if (ReadWholeQuietly(path, bytes, problem))
        return true;
    EventStoreLog::Write(EventStoreLog::ReadFailed, EventStoreLog::Problem(path, problem), 1);
    return false;
}

}  // namespace EventFiles

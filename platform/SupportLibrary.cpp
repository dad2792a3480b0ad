#include "platform/SupportLibrary.h"

#include <QCoreApplication>
#include <QLibrary>

#include <memory>
#include <mutex>

namespace {

QString& Folder()
{
    static QString folder;
    return folder;
}

// Loaded at the first call, by absolute path, so a missing library shows as a failed call. A
// folder named later is looked in afresh; a library loaded before stays loaded (a QLibrary never
// unloads on its own), since a function taken from it may still be in use.
QLibrary* Library()
{
    static std::unique_ptr<QLibrary> library;
    static QString libraryFile;
    const QString folder = Folder().isEmpty() ? QCoreApplication::applicationDirPath() : Folder();
    const QString file = folder + "/libquelvar.so";
    if (!library || libraryFile != file) {
        library = std::make_unique<QLibrary>(file);
        libraryFile = file;
    }
    if (!library->isLoaded() && !library->load())
        return nullptr;
    return library.get();
}

// The line printer's worker calls in from a thread of its own.
template <typename Function>
Function Resolve(const char* name)
{
    static std::mutex loading;
    std::lock_guard lock(loading);
    QLibrary* library = Library();
    return library ? reinterpret_cast<Function>(library->resolve(name)) : nullptr;
}

}  // namespace

namespace SupportLibrary {

void SetFolder(const QString& folder)
{
    Folder() = folder;
}

std::optional<quint16> CRC16(const QByteArray& data)
{
    using Function = unsigned short (*)(const unsigned char*, int);
    const auto function = Resolve<Function>("CRC16");
    if (!function)
        return std::nullopt;
    return function(reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
}

std::optional<qint16> SendPRN(const QByteArray& line, qint16 printer, const QString& settingsFile)
{
    using Function = short (*)(const char*, int, short, const char*);
    const auto function = Resolve<Function>("SendPRN");
    if (!function)
        return std::nullopt;
    const QByteArray settings = settingsFile.toUtf8();
    return function(line.constData(), int(line.size()), printer, settings.constData());
}

std::optional<qint32> GetRunningApps(qint32 application)
{
    using Function = int (*)(int);
    const auto function = Resolve<Function>("GetRunningApps");
    if (!function)
        return std::nullopt;
    return function(application);
}

std::optional<qint32> SetRunningApps(qint32 application, qint32 running)
{
    using Function = int (*)(int, int);
    const auto function = Resolve<Function>("SetRunningApps");
    if (!function)
        return std::nullopt;
    return function(application, running);
}

}  // namespace SupportLibrary

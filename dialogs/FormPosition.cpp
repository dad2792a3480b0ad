/*
 * Saves and restores a window's place and size in per-user settings. It converts between the
 * window's pixels and the twips that the settings hold, using the logical horizontal DPI for both
 * axes. On restore, each value that is absent or unreadable falls back to the window's current
 * geometry.
 */
#include "dialogs/FormPosition.h"

#include <QRect>
#include <QSettings>
#include <QWidget>

namespace FormPosition {

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr int CascadeTwips = 100;

double TwipsPerPixel(const QWidget* form)
{
    const int dpi = form->logicalDpiX();
    // At 96 DPI this gives 1440 / 96 = 15 twips per pixel, and a DPI of 0 or less uses that same
    // 15.
    return dpi > 0 ? TwipsPerInch / dpi : 15.0;
}

QString Key(const QString& formName, const char* part)
{
    return QStringLiteral("Settings/") + formName + QLatin1StringView(part);
}

}  // namespace

void RestoreFormPosition(QWidget* form, const QString& formName, int offset)
{
    QSettings store;
    const double perPixel = TwipsPerPixel(form);
    const QRect current = form->geometry();
    auto twips = [&](const char* part, int pixels) {
        bool ok = false;
        const double value = store.value(Key(formName, part), pixels * perPixel).toDouble(&ok);
        return ok ? value : pixels * perPixel;
    };
    // The cascade is added in twips before converting back: offset 2 at 15 twips per pixel adds
    // 200 twips, which rounds to 13 pixels.
    const double cascade = double(offset) * CascadeTwips;
    const int left = qRound((twips("_Left", current.x()) + cascade) / perPixel);
    const int top = qRound((twips("_Top", current.y()) + cascade) / perPixel);
    const int width = qRound(twips("_Width", current.width()) / perPixel);
    const int height = qRound(twips("_Height", current.height()) / perPixel);
    form->move(left, top);
    // A zero or negative stored size leaves the window's size as it is.
    if (width > 0 && height > 0)
        form->resize(width, height);
}

void SaveFormPosition(const QWidget* form, const QString& formName)
{
    if (form->isMinimized())
        return;
    QSettings store;
    const double perPixel = TwipsPerPixel(form);
    const QRect place = form->geometry();
    store.setValue(Key(formName, "_Left"), qRound(place.x() * perPixel));
    store.setValue(Key(formName, "_Top"), qRound(place.y() * perPixel));
    store.setValue(Key(formName, "_Width"), qRound(place.width() * perPixel));
    store.setValue(Key(formName, "_Height"), qRound(place.height() * perPixel));
}

}  // namespace FormPosition

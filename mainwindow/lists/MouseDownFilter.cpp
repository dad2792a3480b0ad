/*
 * Watches a view's viewport and turns each mouse button press into the station's button and shift
 * numbers for a handler, letting the press reach the view afterwards.
 */
#include "mainwindow/lists/MouseDownFilter.h"

#include <QAbstractItemView>
#include <QMouseEvent>

// The view is the parent, so the filter is destroyed with it.
MouseDownFilter::MouseDownFilter(QAbstractItemView* view, Handler handler)
    : QObject(view), m_handler(std::move(handler))
{
    view->viewport()->installEventFilter(this);
}

qint16 MouseDownFilter::ButtonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MousePress::LeftButton;
    case Qt::RightButton: return MousePress::RightButton;
    case Qt::MiddleButton: return MousePress::MiddleButton;
    // Any other button gives 0, which MousePress treats as no button.
    default: return 0;
    }
}

qint16 MouseDownFilter::ShiftNumber(Qt::KeyboardModifiers modifiers)
{
    // Flags add up: Shift with Ctrl gives 3, and all three keys give 7.
    return qint16((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
                  (modifiers & Qt::AltModifier ? 4 : 0));
}

bool MouseDownFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        m_handler(ButtonNumber(press->button()), ShiftNumber(press->modifiers()));
    }
    // The press is never consumed, so the view still selects rows as usual.
    return QObject::eventFilter(watched, event);
}

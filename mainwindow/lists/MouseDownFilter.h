#pragma once

#include <QObject>
#include <functional>

class QAbstractItemView;

// The last mouse press on the lists or the translation tree; button 2 is the right one.
struct MousePress {
    static constexpr qint16 LeftButton = 1;
    static constexpr qint16 RightButton = 2;
    static constexpr qint16 MiddleButton = 4;

    qint16 button = 0;
    qint16 shift = 0;

    bool IsRight() const { return button == RightButton; }
};

// Reports each mouse press on a list or tree view as button and shift state in the
// station's numbers (button 1 left, 2 right, 4 middle; shift 1, ctrl 2, alt 4), before the
// view itself handles the press.
class MouseDownFilter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(qint16 button, qint16 shift)>;
    MouseDownFilter(QAbstractItemView* view, Handler handler);

    static qint16 ButtonNumber(Qt::MouseButton button);
    static qint16 ShiftNumber(Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler m_handler;
};

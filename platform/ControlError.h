#pragma once

#include <QString>

// The error of a control's latest operation, as the control's error number and text;
// 0 and no text after an operation that succeeded.
struct ControlError {
    int Number = 0;
    QString Description;

    // Both return the operation's result, so a caller can end with `return error.Fail(...)`.
    bool Fail(int number, const QString& description)
    {
        Number = number;
        Description = description;
        return false;
    }
    bool Succeed()
    {
        Number = 0;
        Description.clear();
        return true;
    }
};

#pragma once

#include "link/server/ClientAnswer.h"

#include <QList>
#include <memory>

class cTranslate;

// Every translation loaded when it was asked for, one TRANSLATION frame each, in their order.
class TranslationsAnswer : public ClientAnswer {
public:
    explicit TranslationsAnswer(QList<std::shared_ptr<cTranslate>> translations);

    // The TRANSLATION payload of one translation; a list too long for its count is logged.
    static QByteArray Payload(const cTranslate& translation);

    Step Next(int& code, QByteArray& frame) override;
    qint64 BytesOwedAtLeast() const override;

private:
    QList<std::shared_ptr<cTranslate>> m_translations;
    qsizetype m_next = 0;
};

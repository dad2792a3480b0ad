/*
 * Decoder and SMS text options that the settings reader fills from section [General].
 */
#pragma once

#include <QString>
#include <QtGlobal>

// The options the port's telegram decoders and its SMS text take.
struct PortDecoderSettings {
    bool m_TimeStampFromKDM = false;
    bool m_WrapWithSTXETX = false;
    bool m_ParseNumericIDCodeFieldUsingSpace = false;
    // A character code from 0 to 255; the reader gives 9 here, and 32 for the text field below,
    // when the key is absent or out of range.
    qint16 m_SMSCrLfReplaceCharacter = 9;
    qint16 m_TextCrLfReplaceCharacter = 32;
    bool m_RequireNumericIdCode = false;
    bool m_AdjustTabAndSpace = false;
    qint16 m_IA5toISOLatin1 = 0;
    bool m_DOS7bitASCIItoISOLatin1 = false;
    bool m_DOS8bitASCIItoISOLatin1 = false;
    qint16 m_GoogolTextLimit = 0;
    bool m_GoogolTextIsAlarmCode = false;
    QString m_CLIdTranslatedSIAAliveTestType;
    QString m_CLIdTranslatedContactIDAliveTestType;
    QString m_CLIdTranslatedDefaultAliveTestType;
    bool m_ParseCLIDasProtocol = false;
};

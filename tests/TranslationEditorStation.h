#pragma once

#include "FakeMainWindow.h"
#include "TestSupport.h"

#include "core/settings/ConfigValues.h"
#include "core/text/LanguageTexts.h"
#include "editors/CodeEditors.h"
#include "editors/EditIDCodeOrTypeCodeBox.h"
#include "editors/EditIDCodeOrTypeCodeParameterBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A data folder with the language file, a per-user store of its own and the translation
// "Main" (its files from the editor fixtures), for tests of the translation file editor and
// its row dialog.
class TranslationEditorStation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_userStore.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_userStore.path());
        QCoreApplication::setOrganizationName(QStringLiteral("QuelvarTest"));
        QCoreApplication::setApplicationName(QStringLiteral("Quelvar"));
        m_data.Write("Settings/Quelvar.INI", "[General]\r\nLanguage=044\r\n");
        LoadLanguageFile();
        m_data.Write("Settings/Main.IDCode", FixtureBytes("Editor.IDCode"));
        m_data.Write("Settings/Main.TypeCode", FixtureBytes("Editor.TypeCode"));
        ResetCodeEditors();
    }
    void TearDown() override
    {
        SetCodeEditBoxFactory({});
        ResetCodeEditors();
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationName(QString());
    }

    static QByteArray FixtureBytes(const QString& name)
    {
        QFile file(Fixture(QStringLiteral("translations/") + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // An editor of a file of the data folder, made as the station's opening command makes it.
    std::unique_ptr<EditIDCodeOrTypeCodeBox> Editor(const QString& relative, const QString& translation = "Main")
    {
        CodeEditors().FileToEdit = m_data.File(relative);
        CodeEditors().TranslationFileToEdit = translation;
        return std::make_unique<EditIDCodeOrTypeCodeBox>();
    }

    // Clicks a button of the editor; its row dialog, when it opens, is handed to fill.
    static void WithRowDialog(EditIDCodeOrTypeCodeBox& editor, QPushButton* button,
                              const std::function<void(EditIDCodeOrTypeCodeParameterBox&)>& fill)
    {
        editor.RunRowDialog = fill;
        button->click();
    }

    // Selects a row as a click on it would.
    static void Select(EditIDCodeOrTypeCodeBox& editor, int row)
    {
        editor.ListView_Codes->setCurrentIndex(editor.ListView_Codes->model()->index(row, 0));
    }

    static QString Cell(const EditIDCodeOrTypeCodeBox& editor, int row, int column)
    {
        return editor.ListView_Codes->model()->index(row, column).data().toString();
    }

    static QString ScreenshotFolder()
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/");
        QDir().mkpath(folder);
        return folder;
    }

    QTemporaryDir m_userStore;
    TempDataFolder m_data;
    FakeMainWindow m_window;
};

#pragma once
// A started window whose commands ask for the per-print texts (印刷,
// Word出力): today fixed at 2025-03-01, and the print settings dialogs
// answered as a user fills them.
#include "folders/frmDgPrintSetting.h"
#include "folders/frmDgPrintSettingInfo.h"
#include "mainwindow/support/WindowWalk.h"
#include "platform/core/Clock.h"

#include <QPushButton>
#include <functional>
#include <memory>

class PrintSettingsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Clock::setFixedToday(QDate(2025, 3, 1));
    }
    void TearDown() override {
        Clock::setFixedToday(QDate());
        MainWindowTest::TearDown();
    }

    // The explanation diagram's settings dialog: edit (optional), then OK.
    void settings(std::function<void(frmDgPrintSetting&)> edit = {}) {
        m_ui.thenDialog([edit](QDialog& dialog) {
            auto* frm = dynamic_cast<frmDgPrintSetting*>(&dialog);
            ASSERT_NE(frm, nullptr) << "not the settings dialog";
            if (edit)
                edit(*frm);
            frm->cmdOK->click();
        });
    }
    // The statutory list's settings dialog: edit (optional), then OK.
    void infoSettings(std::function<void(frmDgPrintSettingInfo&)> edit = {}) {
        m_ui.thenDialog([edit](QDialog& dialog) {
            auto* frm = dynamic_cast<frmDgPrintSettingInfo*>(&dialog);
            ASSERT_NE(frm, nullptr) << "not the statutory settings dialog";
            if (edit)
                edit(*frm);
            frm->cmdOK->click();
        });
    }
    // Changes the stored decedent of the new diagram (山田 太郎).
    void setDecedent(std::function<void(PersonData&)> change) {
        PersonData p;
        ASSERT_TRUE(w->State().gclsPerson.GetPersonData(idOf(*w, QStringLiteral("太郎")), p));
        change(p);
        ASSERT_TRUE(w->State().gclsPerson.UpdatePersonData(p));
    }

    std::unique_ptr<frmDiagram> w;
};

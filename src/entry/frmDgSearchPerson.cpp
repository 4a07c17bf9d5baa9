/*
 * Gathers a name and a match method for a search that the caller carries out. A press of either
 * search button copies the boxes and the option into members and ends the round with a job number;
 * GetSearch hands out those copies rather than the live controls. SetResult brings the caller's
 * outcome back into the dialog as a red line above the buttons. Cancelling or a refused empty
 * entry leaves the copies of the last accepted search as they were.
 */
#include "entry/frmDgSearchPerson.h"

#include "platform/ui/MsgBox.h"
#include "platform/ui/widgets/FormKit.h"

#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmDgSearchPerson::frmDgSearchPerson(QWidget* parent) : JobForm(SearchJob::Cancel, parent) {
    setWindowTitle(QStringLiteral("人物検索"));
    const char* const boxNames[] = {"txtSearchName0", "txtSearchName1"};
    const char* const optionNames[] = {"optSearchOption0", "optSearchOption1"};
    const char* const buttonNames[] = {"cmdSearch0", "cmdSearch1"};
    const QString optionCaptions[] = {QStringLiteral("先頭が同じ"), QStringLiteral("一部に含む")};
    const QString buttonCaptions[] = {QStringLiteral("検索"), QStringLiteral("次検索")};
    for (int i = 0; i < 2; ++i) {
        txtSearchName[size_t(i)] = FormKit::textBox(this, boxNames[i], InputLimit::ImeMode::Hiragana);
        // Leaves room for seven full-width characters in the box's own font, plus 12 pixels, so
        // the width follows the font instead of being a fixed number.
        txtSearchName[size_t(i)]->setMinimumWidth(txtSearchName[size_t(i)]->fontMetrics().horizontalAdvance(
                                                      QStringLiteral("漢字漢字漢字漢")) +
                                                  12);
        optSearchOption[size_t(i)] = FormKit::named(new QRadioButton(optionCaptions[i], this), optionNames[i]);
        cmdSearch[size_t(i)] = FormKit::pushButton(buttonCaptions[i], this, buttonNames[i]);
    }
    optSearchOption[0]->setChecked(true);
    cmdCancel = FormKit::pushButton(QStringLiteral("ｷｬﾝｾﾙ"), this, "cmdCancel");
    lblResult = FormKit::named(new QLabel(this), "lblResult");
    FormKit::setTextColour(lblResult, QColor(192, 0, 0));
    // The line starts hidden and comes and goes with SetResult; holding its place keeps the
    // buttons below from jumping.
    FormKit::keepPlaceWhenHidden(lblResult);
    lblResult->setVisible(false);

    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(QStringLiteral("検索氏名"), this));
    heading->addWidget(new QLabel(QStringLiteral("（漢字またはｶﾅ）"), this));
    heading->addStretch(1);
    auto* names = new QGridLayout;
    names->addWidget(new QLabel(QStringLiteral("姓"), this), 0, 0);
    names->addWidget(new QLabel(QStringLiteral("名"), this), 0, 1);
    names->addWidget(txtSearchName[0], 1, 0);
    names->addWidget(txtSearchName[1], 1, 1);
    auto* methodBox = new QGroupBox(QStringLiteral("検索方法"), this);
    auto* methods = new QHBoxLayout(methodBox);
    // Qt hands both option buttons over to methodBox here, as the layout belongs to it. Sharing
    // that parent is what makes them exclude each other.
    methods->addWidget(optSearchOption[0]);
    methods->addWidget(optSearchOption[1]);
    methods->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(names);
    layout->addWidget(methodBox);
    layout->addWidget(lblResult);
    layout->addLayout(buttonRow({cmdSearch[0], cmdSearch[1], cmdCancel}));
    finishControls({txtSearchName[0], txtSearchName[1], optSearchOption[0], optSearchOption[1], cmdSearch[0],
                    cmdSearch[1], cmdCancel});

    // The index is captured by value, because the loop variable is gone by the time a click
    // arrives.
    for (int i = 0; i < 2; ++i)
        connect(cmdSearch[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSearch_Click(i); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmDgSearchPerson::cmdCancel_Click);
}

void frmDgSearchPerson::GetSearch(QString& strSearchNameF, QString& strSearchNameL, uint8_t& bytMethod) const {
    strSearchNameF = m_searchNameF;
    strSearchNameL = m_searchNameL;
    bytMethod = m_method;
}

void frmDgSearchPerson::SetResult(int16_t intResult) {
    if (intResult == 0) {
        lblResult->setText(QStringLiteral("見つかりませんでした。"));
        lblResult->setVisible(true);
    } else if (intResult == 1) {
        lblResult->clear();
        lblResult->setVisible(false);
    }
}

void frmDgSearchPerson::cmdSearch_Click(int intIndex) {
    // Blanks alone count as typed: the texts are taken as they are.
    const QString surname = txtSearchName[0]->text();
    const QString givenName = txtSearchName[1]->text();
    // One of the two names is enough. When both are empty the method returns before endWith, so
    // the dialog stays up for another try.
    if (surname.isEmpty() && givenName.isEmpty()) {
        MsgBox(QStringLiteral("検索氏名を入力してください。"), MsgButtons::OK, MsgIcon::Exclamation,
               QStringLiteral("検索"), 1, this);
        return;
    }
    m_searchNameF = surname;
    m_searchNameL = givenName;
    m_method = optSearchOption[0]->isChecked() ? SearchMethod::StartsWith : SearchMethod::Contains;
    // Index 0 gives 1 (SearchJob::Search) and index 1 gives 2 (SearchJob::SearchNext), so the
    // order of cmdSearch must stay in step with those constants.
    endWith(uint8_t(intIndex + 1));
}

void frmDgSearchPerson::cmdCancel_Click() {
    endWith(SearchJob::Cancel);
}

#pragma once
// The find-person dialog behind the main window's person search. It only
// collects a surname and/or a given name and the method, and shows the
// outcome the caller reports back; the caller searches, and shows the
// still-loaded dialog again after every search until GetJob says 0.
//
// GetJob: 1 検索 (search from the first person), 2 次検索 (go on after the
// last person tested), 0 ｷｬﾝｾﾙ, the close box, and the value before any
// button. No button is a default or cancel button: Enter starts nothing and
// Esc cancels nothing.
#include "platform/ui/widgets/ModalForm.h"

#include <QString>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace SearchJob {
constexpr uint8_t Cancel = 0;
constexpr uint8_t Search = 1;
constexpr uint8_t SearchNext = 2;
} // namespace SearchJob

namespace SearchMethod {
constexpr uint8_t StartsWith = 0; // 先頭が同じ
constexpr uint8_t Contains = 1;   // 一部に含む
} // namespace SearchMethod

class frmDgSearchPerson : public JobForm<uint8_t> {
    Q_OBJECT
public:
    explicit frmDgSearchPerson(QWidget* parent = nullptr);

    // The texts exactly as typed when the last search button took them ("" at
    // load), and the method then chosen.
    void GetSearch(QString& strSearchNameF, QString& strSearchNameL, uint8_t& bytMethod) const;
    // 0 shows "見つかりませんでした。", 1 empties and hides the line; any
    // other value changes nothing.
    void SetResult(int16_t intResult);

    // Controls, named as the design names them (index 0 surname, 1 given
    // name; 0 検索, 1 次検索; 0 先頭が同じ, 1 一部に含む).
    std::array<QLineEdit*, 2> txtSearchName{};
    std::array<QRadioButton*, 2> optSearchOption{};
    std::array<QPushButton*, 2> cmdSearch{};
    QPushButton* cmdCancel = nullptr;
    QLabel* lblResult = nullptr;

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private slots:
    void cmdSearch_Click(int intIndex);
    void cmdCancel_Click();

private:
    QString m_searchNameF;
    QString m_searchNameL;
    uint8_t m_method = SearchMethod::StartsWith;
};

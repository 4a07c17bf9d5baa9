#pragma once
// "画像出力": the folder, base name, format and resolution of an image export
// of the preview's pages. OK checks the entries in a fixed order and stays
// open on the first one refused; the accepted values are read with
// GetSetting. The path always ends with "/".
#include "platform/ui/widgets/ModalForm.h"

#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDgExportImage : public OkForm {
    Q_OBJECT
public:
    explicit frmDgExportImage(QWidget* parent = nullptr);

    // Fills the boxes: type 0 selects "BMP", any other "PNG"; a resolution
    // of 0 or less leaves the proposal "300".
    void SetSetting(const QString& strPath, const QString& strFileName, uint8_t bytImageType, int intResolution);
    // The values of the last accepted OK.
    void GetSetting(QString& strPath, QString& strFileName, uint8_t& bytImageType, int& intResolution) const;

    QLineEdit* txtPath;
    QPushButton* cmdSelPath;
    QLineEdit* txtFileName;
    QComboBox* cmbImageType;
    QComboBox* cmbResolution;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdSelPath_Click();

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }

private:
    bool refuse(const QString& text);

    QString m_path;
    QString m_fileName;
    uint8_t m_imageType = 0;
    int m_resolution = 0;
};

#include "platform/ui/widgets/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace {

// The texts of Qt's own dialogs that Qt's Japanese translation lacks: the
// type column of the file and folder choosers, whose texts Qt 6 moved to a
// context the translation does not have yet. Installed after Qt's own
// translation, it is asked first and answers only these.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        struct Text {
            const char* context;
            const char* source;
            const char* japanese;
        };
        static const Text texts[] = {
            {"QAbstractFileIconProvider", "Folder", "フォルダ"},
            {"QAbstractFileIconProvider", "Drive", "ドライブ"},
        };
        if (!context || !sourceText)
            return QString();
        for (const Text& text : texts) {
            if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.source) == 0)
                return QString::fromUtf8(text.japanese);
        }
        return QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

bool InstallQtTranslation(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    // "qt_ja" gathers the translations of every Qt module the program uses.
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(new MissingQtTexts(&app));
    return true;
}

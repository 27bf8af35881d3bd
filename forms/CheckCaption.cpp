/*
 * Maps each kind of check to a caption in the window's language, with the library's own name as
 * the fallback.
 */
#include "CheckCaption.h"

#include "Main.h"

QString CheckCaption(parlex::CheckKind kind)
{
    // Each caption is a literal inside tr(), since Qt's lupdate collects only literals for the
    // catalog. They are looked up in the context of TMainForm; under another class the existing
    // translations would no longer be found.
    switch (kind) {
    case parlex::CheckKind::Placeholders:
        return TMainForm::tr("placeholders");
    case parlex::CheckKind::Accelerator:
        return TMainForm::tr("accelerator");
    case parlex::CheckKind::Escapes:
        return TMainForm::tr("escapes");
    case parlex::CheckKind::Blanks:
        return TMainForm::tr("blanks");
    case parlex::CheckKind::Punctuation:
        return TMainForm::tr("punctuation");
    case parlex::CheckKind::UndefinedBytes:
        return TMainForm::tr("undefined-bytes");
    case parlex::CheckKind::Charset:
        return TMainForm::tr("charset");
    case parlex::CheckKind::Font:
        return TMainForm::tr("font");
    case parlex::CheckKind::TooWide:
        return TMainForm::tr("too-wide");
    case parlex::CheckKind::AcceleratorClash:
        return TMainForm::tr("accelerator-clash");
    case parlex::CheckKind::Inconsistent:
        return TMainForm::tr("inconsistent");
    case parlex::CheckKind::SameTranslation:
        return TMainForm::tr("same-translation");
    case parlex::CheckKind::Glossary:
        return TMainForm::tr("glossary");
    case parlex::CheckKind::Spelling:
        return TMainForm::tr("spelling");
    // A kind without a case of its own shows its untranslated name. The size is passed along
    // because a string_view need not end in a zero byte.
    default:
        return QString::fromUtf8(parlex::CheckName(kind).data(), static_cast<qsizetype>(parlex::CheckName(kind).size()));
    }
}

/*
 * Shared helpers for the list windows: a check box style, a font dialog that answers with nothing
 * when cancelled, and one key handler. The handler runs no report itself: it passes a command word
 * to `orden`, and its result tells the caller whether to stop the key there.
 */
#include "reports/ventanas/AyudasInformes.h"

#include "core/ventanas/Teclado.h"

#include <QFontDialog>
#include <QKeyEvent>

namespace brv {

QString EstiloCasillasListado()
{
    return QStringLiteral("QCheckBox { min-height: 40px; } QCheckBox::indicator { width: 24px; height: 24px; }");
}

std::optional<QFont> ElegirFuenteListado(QWidget* ventana, const QFont& actual)
{
    bool aceptada = false;
    const QFont f = QFontDialog::getFont(&aceptada, actual, ventana, QStringLiteral("Tipo de letra"));
    return aceptada ? std::optional<QFont>(f) : std::nullopt;
}

bool TeclaVentanaListado(QKeyEvent* tecla, QWidget* ventana, const std::function<void(const QString&)>& orden)
{
    // Keeps only Shift, Ctrl and Alt, so other flags such as the keypad's cannot spoil the
    // comparisons below. Ctrl+Shift+S is not equal to Ctrl alone and is left untaken.
    const Qt::KeyboardModifiers m = tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (tecla->key()) {
    case Qt::Key_F5: orden(QStringLiteral("pantalla")); return true;
    case Qt::Key_F8: orden(QStringLiteral("impresora")); return true;
    case Qt::Key_F9: orden(QStringLiteral("seleccion")); return true;
    case Qt::Key_S:
        if (m == Qt::ControlModifier) {
            ventana->close();
            return true;
        }
        return false;
    case Qt::Key_F: return m == Qt::ControlModifier;
    case Qt::Key_Return:
    case Qt::Key_Enter: ConvertirTeclaEnTabulador(13); return true;
    case Qt::Key_Escape: ConvertirTeclaEnTabulador(27); return true;
    default: return false;
    }
}

} // namespace brv

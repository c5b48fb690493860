#include "reports/ventanas/AyudasInformes.h"

#include "core/ImprimirListas.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "platform/print/Superficie.h"
#include "ui/dialogs/ModCmnDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPrinter>
#include <QPushButton>

namespace brv {

void LlenarImpresorasListado(QComboBox* comImpresora, QPushButton* btnPropiedades)
{
    comImpresora->clear();
    btnPropiedades->setEnabled(false);
    if (!HayImpresoras())
        return;
    const int posicion = LlenarComboImpresoras(comImpresora);
    comImpresora->setCurrentIndex(std::max(posicion, 0));
    if (posicion < 0)
        ElegirImpresoraListado(comImpresora);
    btnPropiedades->setEnabled(true);
}

void ElegirImpresoraListado(const QComboBox* comImpresora)
{
    const QString nombre = comImpresora->currentData().toString();
    if (!nombre.isEmpty() && nombre != ImpresoraPrograma().nombre())
        FijarImpresoraPrograma(SuperficieImpresion::EnImpresora(nombre));
}

void PropiedadesImpresoraListado()
{
    EleccionImpresora eleccion;
    eleccion.impresora = ImpresoraPrograma().nombre();
    if (!mostrarDialogoImpresora(0, 1, eleccion))
        return;
    FijarImpresoraPrograma(SuperficieImpresion::EnImpresora(
        eleccion.impresora, [eleccion](QPrinter& p) { AplicarEleccionImpresora(p, eleccion); }));
    QApplication::processEvents();
}

bool TeclaVentanaListado(QKeyEvent* tecla, QWidget* ventana, const std::function<void(const QString&)>& orden)
{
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

#include "core/ventanas/AyudasVentanas.h"

#include "core/modErrores.h"
#include "core/ImprimirListas.h"
#include "core/frmAcerca.h"
#include "platform/Errores.h"
#include "platform/print/Superficie.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QToolBar>
#include <QWidget>

namespace brv {

void ImprimirVentana(QWidget* ventana)
{
    if (!HayImpresoras()) {
        AvisarSinImpresoras();
        return;
    }
    try {
        if (!ventana)
            ventana = QApplication::activeWindow();
        if (!ventana)
            return;
        frmAcerca& host = frmAcerca::instancia();
        host.picVentana = ventana->grab().toImage();
        QCoreApplication::processEvents();
        SuperficieImpresion& p = ImpresoraPrograma();
        p.dibujarImagen(host.picVentana, 0, 0);
        if (!p.terminarDocumento())
            throw ErrorNumerado(482, QStringLiteral("Error de impresora: el documento no se pudo terminar"));
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

int MedirTextoCombo(const QComboBox* combo, const QString& texto)
{
    return QFontMetrics(combo->font()).horizontalAdvance(texto) - 50;
}

void AjustarDesplegableCombo(QComboBox* combo)
{
    if (!combo || combo->count() == 0)
        return;
    QString mayor = combo->itemText(0);
    for (int i = 1; i < combo->count(); ++i)
        if (combo->itemText(i).size() > mayor.size())
            mayor = combo->itemText(i);
    const int medida = MedirTextoCombo(combo, mayor);
    QAbstractItemView* lista = combo->view();
    const int anchoLista = lista->isVisible() ? lista->width() : combo->width();
    if (anchoLista >= medida)
        return;
    lista->setTextElideMode(Qt::ElideNone);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool AplicarFuenteBarraHerramientas(QToolBar* barra, const QFont& fuente)
{
    if (!barra)
        return false;
    barra->setFont(fuente);
    for (QWidget* hijo : barra->findChildren<QWidget*>())
        hijo->setFont(fuente);
    barra->updateGeometry();
    return true;
}

} // namespace brv

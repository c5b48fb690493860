/*
 * Prints a window as a picture and fits combo lists and toolbars to their text and font. Printing
 * picks its target first, the program's printer or a PDF file, and then draws through one common
 * interface, so the steps that follow are the same for both. The combo and toolbar helpers measure
 * or change only the widget they are given, using the fonts and entries it has at the time of the
 * call.
 */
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
#include <QStyle>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

namespace brv {

void ImprimirVentana(QWidget* ventana)
{
    if (!ventana)
        ventana = QApplication::activeWindow();
    if (!ventana)
        return;
    // Without a printer to print on, the picture goes to a PDF file.
    const std::optional<PdfEnLugarDeImpresora> enPdf = PdfSiFaltaImpresora(
        ImpresoraPrograma(), ventana->windowTitle().trimmed().isEmpty() ? QStringLiteral("Ventana")
                                                                         : ventana->windowTitle().trimmed());
    const std::unique_ptr<SuperficieImpresion> pdf = enPdf ? SuperficieImpresion::EnPdf(enPdf->ruta) : nullptr;
    // `pdf` owns the surface when there is one and must outlive this reference; otherwise the
    // reference is to the program's printer.
    SuperficieImpresion& p = pdf ? *pdf : ImpresoraPrograma();
    try {
        frmAcerca& host = frmAcerca::instancia();
        // The picture is taken before pending events are processed, so changes they make to the
        // window do not reach the page.
        host.picVentana = ventana->grab().toImage();
        QCoreApplication::processEvents();
        p.dibujarImagen(host.picVentana, 0, 0);
        // A false result becomes an exception so that it shares the handler below with errors
        // thrown while drawing.
        if (!p.terminarDocumento())
            throw ErrorNumerado(482, QStringLiteral("Error de impresora: el documento no se pudo terminar"));
    } catch (const std::exception& e) {
        // Only the PDF document is cancelled here; the success notice after the handler is skipped
        // by the return.
        if (pdf)
            pdf->cancelarDocumento();
        MostrarError(e);
        return;
    }
    if (enPdf)
        AvisarImpresoEnPdf(*enPdf);
}

// The result can be negative: a text 30 pixels wide gives -20.
int MedirTextoCombo(const QComboBox* combo, const QString& texto)
{
    return QFontMetrics(combo->font()).horizontalAdvance(texto) - 50;
}

void AjustarDesplegableCombo(QComboBox* combo)
{
    if (!combo || combo->count() == 0)
        return;
    QAbstractItemView* lista = combo->view();
    const QFontMetrics medida(lista->font());
    int mayor = 0;
    for (int i = 0; i < combo->count(); ++i)
        mayor = std::max(mayor, medida.horizontalAdvance(combo->itemText(i)));
    // Room around the text: the entry's own margins, the list's frame and a
    // vertical scroll bar, should the list need one.
    const QStyle* estilo = lista->style();
    // With a focus margin of 2, a frame of 1, a scroll bar of 16 and an average character of 7,
    // this is 4 + 2 + 16 + 14 = 36. A widest entry of 180 then needs 216, so a combo box 200 wide
    // gets a wider list and one 220 wide does not.
    const int margen = 2 * estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 2 * lista->frameWidth()
                       + estilo->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista) + medida.averageCharWidth() * 2;
    const int ancho = mayor + margen;
    if (ancho <= combo->width())
        return;
    lista->setTextElideMode(Qt::ElideNone);
    lista->setMinimumWidth(ancho);
}

bool AplicarFuenteBarraHerramientas(QToolBar* barra, const QFont& fuente)
{
    if (!barra)
        return false;
    barra->setFont(fuente);
    // Children are set one by one because a widget with a font of its own does not take over its
    // parent's.
    for (QWidget* hijo : barra->findChildren<QWidget*>())
        hijo->setFont(fuente);
    // Tells the layout that the size hint may have changed with the font.
    barra->updateGeometry();
    return true;
}

} // namespace brv

#pragma once
// Printing tests: the program's printer writes a PDF file in a temporary
// folder, a printer is reported installed, the clock stands still, and the
// PDF is read back as text (pdftotext) or as word boxes in points.

#include "apoyo/DialogosGuion.h"
#include "apoyo/Entorno.h"
#include "core/ListaImprimible.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

namespace pruebas {

class ConImpresora : public ConDialogos {
protected:
    void SetUp() override;
    void TearDown() override;

    QString pdf() const { return carpeta_->ruta("salida.pdf"); }
    // The printed text laid out as on the page; pages end with "\f".
    QString textoPdf() const;
    QStringList paginasPdf() const;
    // The box of the first word equal to palabra, in points from the page's
    // top left corner (an empty box when absent).
    QRectF cajaPalabra(const QString& palabra, int pagina = 0) const;

    std::unique_ptr<CarpetaTemporal> carpeta_;
};

// Points per centimetre in the PDF.
inline constexpr double PuntosPorCm = 72 / 2.54;
// The PDF pages have 5 mm margins.
inline constexpr double MargenCm = 0.5;

// The non-empty lines of a printed page, blanks squeezed.
QStringList lineas(const QString& pagina);

// A list of columns {title, width in twips, right aligned} and rows of texts.
brv::ListaImprimible listaDe(const QList<std::tuple<QString, int, bool>>& columnas,
                             const QList<QStringList>& filas);

} // namespace pruebas

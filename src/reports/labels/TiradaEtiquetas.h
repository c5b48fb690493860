#pragma once
// The print run of the label window: the labels of a range of records, a
// single free label, or the labels of a purchase document's lines (one per
// whole unit of each line's quantity), each label copies times, walked over
// a grid of calcula_columnas_hoja() columns by calcula_filas_hoja() rows
// from the typed start place. A new page is begun only when a label follows
// the one that filled the sheet, so no empty page ends the document.
//
// Before anything prints the run refuses, with a message, what would run
// away: copies outside 1 to 99, a label larger than the usable sheet (a
// count of 0 or less), a start row or column outside the grid. A run that
// stops early abandons its document; one that ends tells a document that
// could not be completed, and lists the references left without bars.

#include "reports/labels/DibujoEtiquetas.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace dao {
class Database;
class Recordset;
}

namespace brv {

class SuperficieImpresion;

inline constexpr int kMaximoCopiasEtiquetas = 99;

// What the run reads from the label window.
struct EntradaTirada {
    EstadoEtiquetas etiquetas;
    QString desde, hasta;          // the range, as typed
    QString copias;                // "Copias:"
    QString fila, columna;         // "FILA:", "COLUMNA:"
    QString NombreDocumento;       // the document kind in the document-lines mode
    QString NumeroDocumento;       // that document's number
    QString titulo;                // the window's caption, which titles the boxes
};

struct ResultadoTirada {
    int etiquetas = 0;     // labels drawn
    int paginas = 0;       // pages begun
    bool impresa = false;  // a document was completed and handed to the printer
    QStringList sinCodigo; // references printed without their bar code
};

// Why a run with these figures may not start; "" when it may.
QString MotivoTiradaRechazada(int copias, qint16 columnasHoja, qint16 filasHoja, int fila, int columna);

// Moves to the place after the label at (fila, columna): the next column,
// or the first of the next row; true when that label filled the sheet, so
// the next one begins a new page at row 1, column 1.
bool AvanzarEtiqueta(qint16& fila, qint16& columna, qint16 columnasHoja, qint16 filasHoja);

// The sheet being filled: places each label, turns the pages, ends or
// abandons the document.
class TiradaEtiquetas {
public:
    TiradaEtiquetas(SuperficieImpresion& superficie, const EstadoEtiquetas& estado, qint16 fila, qint16 columna,
                    qint16 columnasHoja, qint16 filasHoja);
    ~TiradaEtiquetas();
    TiradaEtiquetas(const TiradaEtiquetas&) = delete;
    TiradaEtiquetas& operator=(const TiradaEtiquetas&) = delete;

    // Draws one label of the code at the current place and moves on, from
    // the record's fields when the run has its row. A failure inside the
    // label leaves the rest of it out and the run goes on; a document that
    // could not be begun is thrown.
    void colocar(const QString& codigo, const CamposEtiqueta& campos = {});
    // Ends the document (nothing when no label was drawn). False when the
    // printer could not complete it.
    bool terminar();
    // Abandons the document, so no half-open job stays behind.
    void cancelar();

    qint16 Fila() const { return fila_; }
    qint16 Columna() const { return columna_; }
    const ResultadoTirada& resultado() const { return r_; }
    // Labels that could not be drawn whole, and why the first one failed.
    int fallidas() const { return fallidas_; }
    QString primerFallo() const { return primerFallo_; }

private:
    SuperficieImpresion& s_;
    const EstadoEtiquetas& e_;
    ContextoEtiquetas contexto_; // the sheet as the run began, the tax rates read
    qint16 fila_, columna_, columnas_, filas_;
    bool paginaPendiente_ = false;
    bool terminada_ = false;
    int fallidas_ = 0;
    QString primerFallo_;
    ResultadoTirada r_;
};

// The three runs. Each checks the figures first (MotivoTiradaRechazada,
// told in a box titled with the window's caption), prints, and tells at the
// end what went wrong: references without bars, labels not drawn whole, a
// document the printer could not complete. A query that cannot be read is
// shown in the standard error box and nothing is printed.
ResultadoTirada imprime_etiqueta_sola(SuperficieImpresion& s, const EntradaTirada& e);
ResultadoTirada imprime_registros(dao::Database& bd, SuperficieImpresion& s, const EntradaTirada& e);
// `ceder` lets the window repaint after every label and every line; it
// answers false when the run must stop (the window is closing), and the
// document is then abandoned.
ResultadoTirada etiquetas_documento(dao::Database& bd, SuperficieImpresion& s, const EntradaTirada& e,
                                    const std::function<bool()>& ceder);

// The fields of the current row of a query, as display text.
CamposEtiqueta CamposDeFila(const dao::Recordset& fila);

// The labels a document line gives per copy: its quantity rounded to the
// company's quantity decimals, floored; none for 0,5, an empty or a
// negative quantity.
qint32 UnidadesLineaEtiquetas(const QVariant& cantidad);

} // namespace brv

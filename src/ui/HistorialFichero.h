#pragma once
// The history tabs of a record window, once for every master: the
// statistics (titled figures over a period), the monthly accumulations (one
// row per month from the record's first document to the current month,
// then "Suma" and "Media Mensual") and the documents (the record's
// documents with a running figure and the figure of the selected rows).
//
// A master describes its history instead of computing it: the kinds of
// documents that name the record, each with a reader that selects them in
// one company file (bound values only) and gives each one its figures; the
// statistics rows, the monthly columns, the charted series and the
// documents columns pick those figures by kind and position; each kind has
// its sign under "[Todos]" and the window that opens one. This file walks
// the company files, adds every pass, places documents in their month and
// keeps every figure as a number; the windows only format it.

#include "core/RecorridoEmpresas.h"
#include "platform/dao/Dao.h"

#include <QDate>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace brv {

// How a figure is shown: a count grouped in thousands (the general number
// format when it is not whole, as a mean is), a whole number in plain
// digits, an amount of the main currency (with the other currency in
// brackets when shown), a quantity with the company's quantity decimals, or
// a date held as its Julian day, an amount of the main currency alone (never
// followed by the other currency), or a percentage in the general number
// format followed by " %". A figure that is not a number (NaN) shows empty:
// a date or a price that no document gave, a figure its kind does not have.
enum class FormatoCifra { Cuenta, Entero, Importe, Cantidad, Fecha, Moneda, Porcentaje };
// The figure that shows empty (a date or a price that no document gave).
inline double SinValorHistorial() { return std::numeric_limits<double>::quiet_NaN(); }

// What documents of the record are read.
struct FiltroHistorial {
    QVariant codigo;                   // the record's code, always bound
    std::optional<QDate> desde, hasta; // both days included; none: the whole history
};

// One document (or document line) of the record, from one company file.
struct DocumentoHistorial {
    int clase = 0;               // position of its kind in the description
    qint32 numero = 0;
    QDate fecha;
    std::vector<double> valores; // the kind's figures, in the kind's order
    QStringList textos;          // the kind's texts for the documents list
};

// A kind of document that names the record.
struct ClaseHistorial {
    QString nombre;        // "Tickets de Venta": the chooser's entry and the row's first column
    int signo = 1;         // its sign in the figures under "[Todos]"
    int valorCifra = 0;    // which figure enters the running and selected figures
    int valorSeleccion = -1; // which enters the selected rows' figure; -1: valorCifra
    QString ventana;       // the window that opens one ("frmTicket1024")
    bool abreMes = true;   // its earliest date opens the monthly rows
    // The kind's documents of the record in one company file, highest number
    // first. Dates and codes are bound; a failure is thrown.
    std::function<std::vector<DocumentoHistorial>(dao::Database&, const FiltroHistorial&)> leer;
    // When given, the monthly accumulations read the kind through it instead
    // of `leer`: one entry per month that has documents, dated the month's
    // earliest, its figures the month's sums (a kind of many documents whose
    // monthly columns add figures; none counts the documents).
    std::function<std::vector<DocumentoHistorial>(dao::Database&, const FiltroHistorial&)> leerMeses;
};

// The documents of a record read from the open company's file, kept while
// the file stays as it was: the statistics, the months and the documents tab
// of one window read the same documents, and every reading after the first
// takes them from here. A file that changed in between (a ticket saved
// meanwhile, here or at another till) is read again; so is every other
// company's file, whose connection closes after its pass. Entries are kept
// for one record at a time.
class DocumentosLeidosHistorial {
public:
    using Documentos = std::shared_ptr<const std::vector<DocumentoHistorial>>;
    using Lector = std::function<std::vector<DocumentoHistorial>()>;
    // What `leer` gives for the kind `clase` under the filter. With
    // `sirveHistoriaEntera`, documents kept for the record's whole history
    // (a filter without dates) serve as well: the caller leaves out what its
    // dates leave out.
    Documentos documentos(dao::Database& bd, const EmpresaRecorrida& empresa, const QString& clase,
                          const FiltroHistorial& filtro, const Lector& leer, bool sirveHistoriaEntera = false);
    // How many times a reader was called (what the kept documents spared).
    int lecturas() const { return lecturas_; }

private:
    struct Entrada {
        QString clase;
        FiltroHistorial filtro;
        dao::VersionDatos version;
        Documentos documentos;
    };
    std::vector<Entrada> entradas_;
    int lecturas_ = 0;
};

// A row of the statistics: a count of a kind's documents (valor -1) or the
// sum of one of their figures.
struct FilaEstadistica {
    QString titulo;
    int clase = 0;
    int valor = -1;
    FormatoCifra formato = FormatoCifra::Cuenta;
    std::vector<int> masClases; // further kinds whose figure adds to the row
};

// A column of the monthly table, the same choice per month.
struct ColumnaAcumulado {
    QString titulo;
    int ancho = 1100; // twips
    int clase = 0;
    int valor = -1;
    FormatoCifra formato = FormatoCifra::Cuenta;
    std::vector<int> masClases; // further kinds whose figure adds to the column
};

// An entry of the chart's series list and the monthly column it draws.
struct SerieAcumulado {
    QString nombre;
    int columna = 0; // position in the monthly columns
};

// Where a documents column takes its text from.
enum class OrigenColumna { Clase, Numero, Fecha, Texto, Valor };
struct ColumnaDocumento {
    QString titulo;
    int ancho = 1000; // twips
    bool derecha = false;
    OrigenColumna origen = OrigenColumna::Texto;
    int indice = 0;   // of the document's texts or figures
    FormatoCifra formato = FormatoCifra::Importe;
};

// A further figure of the documents tab, whatever kind is chosen: one figure
// of one kind added over the rows listed, each rounded to `decimales`
// ("Suma Tickets:", the amounts of the ticket lines as the list shows them).
struct SumaDocumentosHistorial {
    QString rotulo;
    int clase = 0;
    int valor = 0;
    int decimales = 2;
};

struct DescripcionHistorial {
    QString nombreRegistro;   // "puesto " in the print titles ("Estadísticas del puesto : ...")
    QString articuloRegistro = QStringLiteral("del "); // before the noun in those titles ("de la " familia)
    QString nombreDocumentos; // "Puesto" in "Documentos del Puesto: ..."
    // The print titles name the record by code and name ("... : 3 - Sillón 3"),
    // or by its name alone when false.
    bool tituloConCodigo = true;
    std::vector<ClaseHistorial> clases;
    std::vector<FilaEstadistica> estadisticas;
    int anchoEstadisticas = 2000; // twips, each of the two columns
    QStringList titulosEstadisticas{QString(), QString()}; // the two columns' captions (none by default)
    std::vector<ColumnaAcumulado> acumulados;
    std::vector<SerieAcumulado> series;
    std::vector<ColumnaDocumento> documentos; // "Empresa" follows when other companies are read
    // The record's code is bound as text (an article's reference) rather
    // than as a whole number.
    bool codigoTexto = false;
    // How the running and selected figures of the documents show, and their
    // captions: every kind, its selection, one kind, its selection.
    FormatoCifra formatoCifra = FormatoCifra::Importe;
    QStringList rotulosCifra{QStringLiteral("Saldo:"), QStringLiteral("Saldo Seleccionados:"), QStringLiteral("Suma:"),
                             QStringLiteral("Suma Seleccionados:")};
    // The printed statistics and accumulations name, under the title, the
    // companies their figures were read from when other companies were
    // included ("Empresas: 1 - Primera (01.MDB), 2 - Segunda (02.MDB)").
    bool empresasEnSubtitulo = false;
    // The documents tab's further figure, when the master has one.
    std::optional<SumaDocumentosHistorial> sumaDocumentos;
    // The documents tab shows the currency picture (setting
    // Opciones\ImagenMonedaSecundaria) beside each figure in the other currency.
    bool imagenesMoneda = false;
    // When given, the statistics are computed by it (one figure per row of
    // `estadisticas`) instead of from the kinds' documents: a master whose
    // figures the database sums faster than its documents can be read.
    std::function<std::vector<double>(const std::vector<EmpresaRecorrida>&, const FiltroHistorial&)>
        calcularEstadisticas;
    // The documents read so far, shared by the copies of this description
    // (its readers and settings are the same).
    std::shared_ptr<DocumentosLeidosHistorial> leidos = std::make_shared<DocumentosLeidosHistorial>();
};

// The period of a filter as SQL conditions on a date column, appended to
// `donde` with their values: a half-open range, so a date with a time of
// day on the last day still counts.
void AnadirPeriodoHistorial(QString& donde, QVariantList& valores, const QString& columna, const FiltroHistorial& f);

// The statistics: one figure per row of the description, every company
// pass added.
std::vector<double> CalcularEstadisticasHistorial(const DescripcionHistorial& d,
                                                  const std::vector<EmpresaRecorrida>& empresas,
                                                  const FiltroHistorial& filtro);

struct AcumuladosHistorial {
    std::vector<MesHistorial> meses;
    std::vector<std::vector<double>> valores; // per month, one per column
    std::vector<double> suma;                 // per column
    // Each column's sum divided by the number of months (months without documents count).
    std::vector<double> media() const;
    // The figures a column shows month by month (what the chart draws).
    std::vector<double> columna(size_t c) const;
};
// From the month of the earliest document of the kinds that open the months
// (over every company read; the current month when there is none) to the
// month of `hoy`; a document after the current month is in no row.
AcumuladosHistorial CalcularAcumuladosHistorial(const DescripcionHistorial& d,
                                                const std::vector<EmpresaRecorrida>& empresas,
                                                const QVariant& codigo, const QDate& hoy);

struct FilaDocumentoHistorial {
    DocumentoHistorial documento;
    EmpresaRecorrida empresa;
};
struct ListaDocumentosHistorial {
    std::vector<FilaDocumentoHistorial> filas;
    double cifra = 0; // signed by kind with every kind, plain with one
    double suma = 0;  // the description's further figure (0 without one)
};
// Kind -1: every kind, in the description's order, in each company pass.
ListaDocumentosHistorial CalcularDocumentosHistorial(const DescripcionHistorial& d,
                                                     const std::vector<EmpresaRecorrida>& empresas,
                                                     const FiltroHistorial& filtro, int clase);
// The figure of some rows, with the same rule as the running figure (or,
// for the selected rows, with each kind's `valorSeleccion`).
double CifraDeFilasHistorial(const DescripcionHistorial& d, const std::vector<const FilaDocumentoHistorial*>& filas,
                             bool todas, bool seleccion = false);

// The description's further figure over some rows (0 without one).
double SumaDocumentosDeFilas(const DescripcionHistorial& d, const std::vector<const FilaDocumentoHistorial*>& filas);

// What opening a row of the documents list does.
enum class AperturaHistorial {
    Abrir,       // the open company's document: its window opens on it
    Ninguna,     // no document (the "[Ninguno]" row, a kind without window)
    OtraEmpresa, // another company's document: refused, not confused with the open company's
};
AperturaHistorial ComoAbrirDocumento(const DescripcionHistorial& d, const FilaDocumentoHistorial* fila);
// "El documento ... pertenece a la empresa ...": why another company's row does not open.
QString AvisoOtraEmpresa(const FilaDocumentoHistorial& fila);

} // namespace brv

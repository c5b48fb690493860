#pragma once
// The figures of a till: the nine kinds of cash documents that name it, the
// selection of a kind's records (till, period, paid only), each record's
// amount in the main currency, and the three summaries the till window shows
// (totals per kind with the balance, month by month, the list of documents).
// Every summary reads one company file per pass of the company walk
// (RecorridoEmpresas); with other companies included, every company file of
// the data folder is one pass and all passes add up. A pass that fails
// throws, naming the company file: no summary is ever returned with a pass
// missing.

#include "core/RecorridoEmpresas.h"
#include "platform/dao/Dao.h"
#include "printing/modTotales.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace brv {

// One kind of cash document of a till.
struct ClaseDocumentoCaja {
    QString nombre;         // "Tickets de Venta", ... also the chooser's entry
    QString tabla;          // its table
    QString clave;          // its key field
    QString campoFecha;     // "Fecha" or "Vencimiento"
    bool condicionPagado;   // only records with [Estado] "Pagado" count in the figures
    int signo;              // +1 brings money in, -1 takes it out
    bool soloModoB;         // exists only while the second series is shown
    QString etiquetaNumero, etiquetaImporte; // statistics rows
    QString columnaNumero, columnaImporte;   // monthly columns
    QString datoGrafico;                     // monthly chart choice
    bool esTicket() const { return clave == QLatin1String("Numero"); }
};

// The nine kinds in the order every list, count and chart uses.
const std::vector<ClaseDocumentoCaja>& ClasesDocumentoCaja();
// The kinds in force: the two notes kinds only with the second series.
std::vector<const ClaseDocumentoCaja*> ClasesCajaActivas(bool modoB);
// The kind of that name, or none.
const ClaseDocumentoCaja* BuscarClaseCaja(const QString& nombre);

// What records of a till are read.
struct FiltroCaja {
    qint32 caja = 0;
    std::optional<QDate> desde, hasta; // both days included
    bool soloPagados = false;          // the paid condition of the receipt and payment kinds
};

// One record of a kind, its amount in the main currency.
struct DocumentoCaja {
    const ClaseDocumentoCaja* clase = nullptr;
    qint32 numero = 0;
    QDate fecha;
    double importe = 0;
};

// The records of one kind of the till in `bd`, highest key first. Every
// value enters the query bound; the ticket amounts come from one batch run
// of the totals engine. Errors are thrown.
std::vector<DocumentoCaja> LeerDocumentosCaja(dao::Database& bd, const ClaseDocumentoCaja& clase,
                                              const FiltroCaja& filtro, const AjustesImportes& ajustes);

// Count and amount of one kind.
struct CifraClase {
    qint32 cuenta = 0;
    double importe = 0;
};

// The statistics: one figure per kind (in the order of ClasesDocumentoCaja,
// the notes kinds zero unless in force) and the balance they make.
struct EstadisticasCaja {
    std::vector<CifraClase> porClase = std::vector<CifraClase>(9);
    double saldo() const;
};
// Paid condition on, period as given.
EstadisticasCaja CalcularEstadisticas(const std::vector<EmpresaRecorrida>& empresas, const FiltroCaja& filtro,
                                      bool modoB, const AjustesImportes& ajustes);

// One month of the monthly figures.
struct MesCaja {
    int anio = 0, mes = 0;
    std::vector<CifraClase> porClase = std::vector<CifraClase>(9);
};
struct AcumuladosCaja {
    std::vector<MesCaja> meses;            // from the first month to the current one
    std::vector<CifraClase> suma = std::vector<CifraClase>(9);
    // Each slot of the sum divided by the number of months.
    double mediaCuenta(size_t clase) const;
    double mediaImporte(size_t clase) const;
};
// From the month of the till's earliest ticket or customer receipt (any
// state, any company read) up to the month of `hoy`; paid condition on.
AcumuladosCaja CalcularAcumulados(const std::vector<EmpresaRecorrida>& empresas, qint32 caja, const QDate& hoy,
                                  bool modoB, const AjustesImportes& ajustes);

// One row of the documents list.
struct FilaDocumentoCaja {
    DocumentoCaja documento;
    EmpresaRecorrida empresa;
};
struct ListaDocumentosCaja {
    std::vector<FilaDocumentoCaja> filas;
    double cifra = 0; // the balance with every kind, the plain sum with one
};
// With `clase` none: every kind in force, the balance; with one: that kind,
// the sum. Paid and pending records alike.
ListaDocumentosCaja CalcularDocumentos(const std::vector<EmpresaRecorrida>& empresas, const FiltroCaja& filtro,
                                       const ClaseDocumentoCaja* clase, bool modoB, const AjustesImportes& ajustes);
// The figure of some rows: signed by kind with every kind, plain with one.
double CifraDeFilas(const std::vector<const FilaDocumentoCaja*>& filas, bool todas);

} // namespace brv

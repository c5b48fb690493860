#include "compliance/historicoLey.h"

#include "core/AyudasDao.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "platform/dao/Dao.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace brv {
namespace {

// Header field of the document → column of the snapshot, in the order of the
// snapshot table. SuDocumento is handled apart (some kinds only).
struct CampoCopiado {
    const char* documento;
    const char* historico;
};
constexpr CampoCopiado kCamposCabecera[] = {
    {"Numero", "Numero"},
    {"Fecha", "fecha"},
    {"Cliente", "ClienteProveedor"},
    {"Observaciones", "Observaciones"},
    {"Representante", "Representante"},
    {"Comision", "comision"},
    {"Aplicar Comision", "AplicarComision"},
    {"Forma de Pago", "FormaDePago"},
    {"Fecha Caducidad", "FechaCaducidad"},
    {"Realizado por", "RealizadoPor"},
    {"Facturado", "Facturado"},
    {"Documento", "Documento"},
    {"Razon Social", "RazonSocial"},
    {"Domicilio", "Domicilio"},
    {"Codigo Postal", "CodigoPostal"},
    {"Poblacion", "Poblacion"},
    {"Provincia", "Provincia"},
    {"Pais", "Pais"},
    {"Telefono", "Telefono"},
    {"Notas", "Notas"},
    {"Transportista", "Transportista"},
    {"Tipo Portes", "TipoPortes"},
    {"Descuento PP", "DescuentoPP"},
    {"Gastos", "Gastos"},
    {"Portes", "Portes"},
    {"Moneda", "Moneda"},
};

// The line fields copied, under the same names.
constexpr const char* kCamposLinea[] = {"Numero", "Linea",    "Descripcion", "Articulo", "Coste", "Talla",
                                        "Color",  "Cantidad", "Precio",      "Descuento", "IVA",  "RE"};

// The statement that copies a header into a new snapshot row, with the
// snapshot's own columns bound first (kind, user, action, moment, total) and
// the document's number last. Built from the header table as it stands, so
// a column added to it later is copied from then on; what a kind's header
// lacks stays empty in the copy.
QString sqlCopiaCabecera(const dao::TableDef& cabecera, const QString& clase)
{
    QStringList destino{QStringLiteral("[TipoDocumento]"), QStringLiteral("[Usuario]"), QStringLiteral("[accion]"),
                        QStringLiteral("[FechaMod]"), QStringLiteral("[TotalDocumento]")};
    QStringList origen{QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"),
                       QStringLiteral("?")};
    for (const CampoCopiado& c : kCamposCabecera) {
        const QString campo = QLatin1String(c.documento);
        const dao::Field* f = cabecera.campo(campo);
        if (!f)
            continue;
        destino << QLatin1Char('[') + QLatin1String(c.historico) + QLatin1Char(']');
        // A ticket names its payment method instead of giving its code: only
        // a whole number written as text is a code.
        if (campo == QLatin1String("Forma de Pago") && (f->Type == dao::dbText || f->Type == dao::dbMemo))
            origen << QStringLiteral("IIf(CStr(Int(Val([Forma de Pago])))=Trim([Forma de Pago]), "
                                     "CLng([Forma de Pago]), Null)");
        else
            origen << QLatin1Char('[') + campo + QLatin1Char(']');
    }
    // The order header carries the customer's own reference; a header
    // written before that column existed has none to copy.
    if (ClaseConSuDocumento(clase) && cabecera.campo(QStringLiteral("SuDocumento"))) {
        destino << QStringLiteral("[SuDocumento]");
        origen << QStringLiteral("[SuDocumento]");
    }
    return QStringLiteral("INSERT INTO [Historico_Cabecera] (") + destino.join(QLatin1Char(','))
           + QStringLiteral(") SELECT ") + origen.join(QLatin1Char(',')) + QStringLiteral(" FROM [")
           + CabeceraDocumento(clase) + QStringLiteral("] WHERE [Numero]=?");
}

// The same statement, built again only when the columns of the kind's
// header table are no longer those it was built from.
QString sqlCopiaCabeceraVigente(dao::Database& bd, const QString& clase)
{
    const std::shared_ptr<const dao::TableDef> definicion = bd.Definicion(CabeceraDocumento(clase));
    const dao::TableDef& cabecera = *definicion;
    struct Hecha {
        std::vector<std::pair<QString, int>> columnas; // name and type
        QString sql;
    };
    static std::mutex mutex;
    static std::map<QString, Hecha> hechas;
    const auto mismas = [&cabecera](const Hecha& h) {
        return std::equal(h.columnas.begin(), h.columnas.end(), cabecera.Fields.begin(), cabecera.Fields.end(),
                          [](const std::pair<QString, int>& c, const dao::Field& f) {
                              return c.second == f.Type && c.first == f.Name;
                          });
    };
    {
        const std::lock_guard<std::mutex> cierre(mutex);
        const auto it = hechas.find(clase);
        if (it != hechas.end() && mismas(it->second))
            return it->second.sql;
    }
    Hecha h;
    for (const dao::Field& f : cabecera.Fields)
        h.columnas.emplace_back(f.Name, f.Type);
    h.sql = sqlCopiaCabecera(cabecera, clase);
    const std::lock_guard<std::mutex> cierre(mutex);
    return (hechas[clase] = std::move(h)).sql;
}

// The statement that copies a document's lines under a snapshot's ID (bound
// first), the document's number bound second. Built once per kind.
QString sqlCopiaLineas(const QString& clase)
{
    static std::mutex mutex;
    static std::map<QString, QString> hechas;
    const std::lock_guard<std::mutex> cierre(mutex);
    QString& sql = hechas[clase];
    if (sql.isEmpty()) {
        QStringList campos;
        for (const char* c : kCamposLinea)
            campos << QLatin1Char('[') + QLatin1String(c) + QLatin1Char(']');
        const QString lista = campos.join(QLatin1Char(','));
        sql = QStringLiteral("INSERT INTO [Historico_Lineas] ([ID],") + lista + QStringLiteral(") SELECT ?,") + lista
              + QStringLiteral(" FROM [") + LineaDocumento(clase) + QStringLiteral("] WHERE [Numero]=?");
    }
    return sql;
}

} // namespace

QString TextoAccionHistorico(AccionHistorico accion)
{
    switch (accion) {
    case AccionHistorico::Creada:
        return QStringLiteral("Creada");
    case AccionHistorico::Modificacion:
        return QStringLiteral("Modificacion");
    case AccionHistorico::Eliminada:
        return QStringLiteral("Eliminada");
    }
    return {};
}

bool ClaseConSuDocumento(const QString& clase)
{
    return !clase.contains(QLatin1String("Venta")) && clase != QLatin1String("Facturas ProForma");
}

qint32 guardarHistoricoLey(dao::Database& bd, qint32 numero, const QString& clase, AccionHistorico accion)
{
    return guardarHistoricoLey(bd, numero, clase, accion, AjustesImportesEmpresa());
}

namespace {

// The snapshot with the total `total` gives (called inside the transaction,
// before anything is copied).
qint32 guardarHistoricoConTotal(dao::Database& bd, qint32 numero, const QString& clase, AccionHistorico accion,
                                const std::function<double()>& total)
{
    // The kind names the tables read: only a known kind reaches the SQL text.
    if (!BuscarClaseDocumento(clase))
        throw dao::ErrorDao(dao::errTablaNoEncontrada,
                            QStringLiteral("No se reconoce la clase de documento '%1'").arg(clase));

    return bd.Transaccion([&]() -> qint32 {
        // The total first: a document that is not there totals zero, and the
        // copy below then writes no row.
        const double importe = total();
        if (bd.Execute(sqlCopiaCabeceraVigente(bd, clase), {clase, UsuarioActual, TextoAccionHistorico(accion), Ahora(),
                                                            importe, numero})
            == 0)
            return 0;
        // The row just written holds the highest ID: the history only grows
        // and the transaction keeps every other writer out.
        const qint32 id = bd.OpenRecordset(QStringLiteral("SELECT Max([ID]) FROM [Historico_Cabecera]"), {},
                                           dao::dbOpenForwardOnly)
                              .value(0)
                              .toInt();
        bd.Execute(sqlCopiaLineas(clase), {id, numero});
        return id;
    });
}

} // namespace

qint32 guardarHistoricoLey(dao::Database& bd, qint32 numero, const QString& clase, AccionHistorico accion,
                           const AjustesImportes& ajustes)
{
    return guardarHistoricoConTotal(bd, numero, clase, accion, [&] {
        return ValorTotalDocumento(bd, ajustes, numero, clase, QString(), QStringLiteral("Total"));
    });
}

qint32 guardarHistoricoLey(dao::Database& bd, qint32 numero, const QString& clase, AccionHistorico accion,
                           const AjustesImportes& ajustes, const TotalesDocumento& totales)
{
    return guardarHistoricoConTotal(bd, numero, clase, accion, [&] {
        return TotalNombrado(totales, QStringLiteral("Total"), ajustes).valor;
    });
}

qint32 guardarHistoricoLey(qint32 numero, const QString& clase, AccionHistorico accion)
{
    if (FicheroEmpresa.isEmpty())
        throw dao::ErrorDao(dao::errObjetoNoValido, QStringLiteral("No hay ninguna empresa abierta"));
    dao::Database bd = dao::Database::OpenDatabase(FicheroEmpresa);
    struct Cierre {
        dao::Database& bd;
        ~Cierre()
        {
            dao::Recordset ninguno;
            detalle::CerrarSinError(ninguno, &bd);
        }
    } cierre{bd};
    return guardarHistoricoLey(bd, numero, clase, accion);
}

} // namespace brv

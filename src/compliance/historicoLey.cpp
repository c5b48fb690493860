#include "compliance/historicoLey.h"

#include "core/AyudasDao.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "platform/dao/Dao.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"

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
    // The kind names the tables read: only a known kind reaches the SQL text.
    if (!BuscarClaseDocumento(clase))
        throw dao::ErrorDao(dao::errTablaNoEncontrada,
                            QStringLiteral("No se reconoce la clase de documento '%1'").arg(clase));

    return bd.Transaccion([&]() -> qint32 {
        dao::Recordset cab = bd.OpenRecordset(
            QStringLiteral("SELECT * FROM [") + CabeceraDocumento(clase) + QStringLiteral("] WHERE [Numero] = ?"),
            {numero});
        if (cab.Eof())
            return 0;

        const double total = ValorTotalDocumento(bd, AjustesImportesEmpresa(), numero, clase, QString(),
                                                 QStringLiteral("Total"));

        dao::Recordset h = bd.OpenRecordset(QStringLiteral("Historico_Cabecera"), dao::dbOpenTable);
        h.AddNew();
        const qint32 id = h(QStringLiteral("ID")).toInt();
        h.setValue(QStringLiteral("TipoDocumento"), clase);
        h.setValue(QStringLiteral("Usuario"), UsuarioActual);
        h.setValue(QStringLiteral("accion"), TextoAccionHistorico(accion));
        h.setValue(QStringLiteral("FechaMod"), Ahora());
        h.setValue(QStringLiteral("TotalDocumento"), total);
        // A ticket's header has fewer columns than the other kinds, and names
        // its payment method instead of giving its code: what it lacks stays
        // empty in the copy.
        for (const CampoCopiado& c : kCamposCabecera) {
            const QString campo = QLatin1String(c.documento);
            if (!cab.hasField(campo))
                continue;
            const QVariant v = cab(campo);
            if (campo == QLatin1String("Forma de Pago") && v.typeId() == QMetaType::QString) {
                bool numero = false;
                v.toString().toLongLong(&numero);
                if (!numero)
                    continue;
            }
            h.setValue(QLatin1String(c.historico), v);
        }
        // The order header carries the customer's own reference; a header
        // written before that column existed has none to copy.
        if (ClaseConSuDocumento(clase) && cab.hasField(QStringLiteral("SuDocumento")))
            h.setValue(QStringLiteral("SuDocumento"), cab(QStringLiteral("SuDocumento")));
        h.Update();
        h.Close();
        cab.Close();

        dao::Recordset lin = bd.OpenRecordset(
            QStringLiteral("SELECT * FROM [") + LineaDocumento(clase) + QStringLiteral("] WHERE [Numero] = ?"),
            {numero});
        dao::Recordset hl = bd.OpenRecordset(QStringLiteral("Historico_Lineas"), dao::dbOpenTable);
        for (; !lin.Eof(); lin.MoveNext()) {
            hl.AddNew();
            hl.setValue(QStringLiteral("ID"), id);
            for (const char* campo : kCamposLinea)
                hl.setValue(QLatin1String(campo), lin(QLatin1String(campo)));
            hl.Update();
        }
        return id;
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

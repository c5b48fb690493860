/*
 * Keeps one table of receipt and payment kinds and derives queries, field lists and wording from
 * the kind passed in. A lookup by name gives a pointer into that table, and the kind then decides
 * which party table is read and which bank columns it has. Bank data travels as a map from field
 * index to text: DatosBancariosTitular fills it, SustituyeDatosTecleados compares it with what the
 * fields hold, and PreguntaSustituirBanco words the question for the user.
 */
#include "treasury/RecibosPagos.h"

#include "core/modFormatos.h"

namespace brv {

ClaseMovimientoCaja ClaseRecibosPagos::movimiento() const
{
    return ClaseMovimientoCaja{NombreDocumento, CampoCodigo, Sustantivo, 0};
}

const std::vector<ClaseRecibosPagos>& ClasesRecibosPagos()
{
    // Built on the first call and never changed afterwards, so the pointers
    // BuscarClaseRecibosPagos hands out into it stay valid while the program runs.
    static const std::vector<ClaseRecibosPagos> clases = [] {
        auto c = [](const char* nombre, const char* clave, const char* sustantivo, const char* tabla,
                    const char* titular, const char* nombreTitular) {
            ClaseRecibosPagos k;
            k.NombreDocumento = QString::fromUtf8(nombre);
            k.CampoCodigo = QString::fromUtf8(clave);
            k.Sustantivo = QString::fromUtf8(sustantivo);
            k.TablaTitular = QString::fromUtf8(tabla);
            k.CampoTitular = QString::fromUtf8(titular);
            k.CampoNombreTitular = QString::fromUtf8(nombreTitular);
            k.CampoDocumento = QStringLiteral("Factura");
            k.EtiquetaDocumento = QStringLiteral("Factura:");
            return k;
        };
        std::vector<ClaseRecibosPagos> v{
            c("Recibos de Clientes", "Numero Recibo", "recibo", "Clientes", "Cliente", "Razon Social"),
            c("Cobros de Notas de Venta", "Numero Cobro", "cobro", "Clientes", "Cliente", "Razon Social"),
            c("Pagos a Proveedores", "Numero Pago", "pago", "Proveedores", "Proveedor", "Razon Social"),
            c("Pagos de Notas de Compra", "Numero Pago", "pago", "Proveedores", "Proveedor", "Razon Social"),
            c("Pagos a Representantes", "Numero Pago", "pago", "Representantes", "Representante", "Nombre"),
            c("Pagos a Empleados", "Numero Pago", "pago", "Empleados", "Empleado", "Nombre"),
        };
        // The exceptions are set by position in the list above, so inserting or reordering kinds
        // means changing these indexes too: 0 is the customer receipts, 4 the representatives, 5
        // the employees.
        v[0].banco = true;
        v[0].claseFactura = true;
        v[4].provinciaPaisBanco = false;
        v[5].CampoDocumento = QStringLiteral("Parte Trabajo");
        v[5].EtiquetaDocumento = QStringLiteral("P.Trabajo:");
        return v;
    }();
    return clases;
}

// Compares the whole name, case included; the result points into the shared table and must not be
// deleted.
const ClaseRecibosPagos* BuscarClaseRecibosPagos(const QString& nombre)
{
    for (const ClaseRecibosPagos& c : ClasesRecibosPagos())
        if (c.NombreDocumento == nombre)
            return &c;
    return nullptr;
}

QStringList EstadosRecibo()
{
    return {kEstadoPagado, kEstadoPendiente, kEstadoRemesa};
}

std::vector<CampoBancario> CamposBancariosTitular(const ClaseRecibosPagos& clase)
{
    std::vector<CampoBancario> v{{12, QStringLiteral("Banco")},           {13, QStringLiteral("Domicilio Banco")},
                                 {14, QStringLiteral("Codigo Postal Banco")}, {15, QStringLiteral("Poblacion Banco")}};
    // Asking for a column the party's table lacks would make the SELECT of DatosBancariosTitular
    // fail, so these two are left out for such a kind.
    if (clase.provinciaPaisBanco) {
        v.push_back({16, QStringLiteral("Provincia Banco")});
        v.push_back({17, QStringLiteral("Pais Banco")});
    }
    v.push_back({18, QStringLiteral("Entidad")});
    v.push_back({19, QStringLiteral("Sucursal")});
    v.push_back({20, QStringLiteral("DC")});
    v.push_back({21, QStringLiteral("Cuenta")});
    v.push_back({kCampoIban, QStringLiteral("IBAN")});
    return v;
}

// A number stored without its leading zero gets it back, so 8001 shows as 08001. Text that is no
// whole number, or a negative one, comes back trimmed but otherwise unchanged.
QString CodigoPostalMostrado(const QVariant& valor)
{
    const QString t = FormatearValor(valor).trimmed();
    if (t.isEmpty())
        return QString();
    bool numero = false;
    const qint32 n = t.toInt(&numero);
    return numero && n >= 0 ? FormatearValor(n, 99) : t;
}

std::optional<std::map<int, QString>> DatosBancariosTitular(dao::Database& bd, const ClaseRecibosPagos& clase,
                                                            qint32 codigo)
{
    const std::vector<CampoBancario> campos = CamposBancariosTitular(clase);
    QStringList columnas;
    // The brackets are needed because column names such as "Codigo Postal Banco" contain blanks.
    for (const CampoBancario& c : campos)
        columnas << QLatin1Char('[') + c.columna + QLatin1Char(']');
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", "))
                                             + QStringLiteral(" FROM [") + clase.TablaTitular
                                             + QStringLiteral("] WHERE [Codigo] = ?"),
                                         {codigo}, dao::dbOpenForwardOnly);
    if (rs.Eof()) {
        rs.Close();
        return std::nullopt;
    }
    std::map<int, QString> datos;
    for (size_t i = 0; i < campos.size(); ++i) {
        // The columns were selected in the order of `campos`, so position i in the row belongs to
        // campos[i].
        const QVariant v = rs.value(int(i));
        datos[campos[i].indice] = campos[i].indice == 14 ? CodigoPostalMostrado(v) : FormatearValor(v);
    }
    rs.Close();
    return datos;
}

// Blank fields never count as typed, and a field with no entry in `nuevos` is passed over. The
// comparison itself is not trimmed: "2100 " against "2100" counts as a replacement.
bool SustituyeDatosTecleados(const std::map<int, QString>& actuales, const std::map<int, QString>& nuevos)
{
    for (const auto& [indice, texto] : actuales) {
        if (texto.trimmed().isEmpty())
            continue;
        const auto it = nuevos.find(indice);
        if (it != nuevos.end() && it->second != texto)
            return true;
    }
    return false;
}

QString PreguntaSustituirBanco(const ClaseRecibosPagos& clase)
{
    return QStringLiteral("Los datos bancarios del ") + clase.Sustantivo + QStringLiteral(" no son los del ") + clase.CampoTitular.toLower()
           + QStringLiteral(".\n¿Desea sustituirlos por los del ") + clase.CampoTitular.toLower()
           + QStringLiteral("?");
}

} // namespace brv

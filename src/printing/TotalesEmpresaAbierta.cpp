#include "printing/TotalesEmpresaAbierta.h"

#include "core/ModEmpresa.h"

namespace brv {
namespace {

// The shared connection of the open company. Without one, a handle that is
// not open: every step on it fails and is skipped, as the totals skip any
// failed step, so the figures come out as 0.
dao::Database& conexion()
{
    try {
        return AbrirBaseDatosEmpresaAbierta();
    } catch (const std::exception&) {
        static dao::Database ninguna;
        return ninguna;
    }
}

} // namespace

TotalesDocumento CalcularTotalesDocumento(qint32 numero, const QString& cadena, const QString& fichero_mdb,
                                          bool ticket_destacado)
{
    return CalcularTotalesDocumento(conexion(), numero, cadena, AjustesImportesEmpresa(), fichero_mdb,
                                    ticket_destacado);
}

QString TotalDocumento(qint32 numero, const QString& cadena, const QString& fichero_mdb, const QString& nombre)
{
    return TotalDocumento(conexion(), AjustesImportesEmpresa(), numero, cadena, fichero_mdb, nombre);
}

QString ComisionDocumentoMonedaPrincipal(qint32 numero, const QString& cadena, const QString& fichero_mdb)
{
    return ComisionDocumentoMonedaPrincipal(conexion(), AjustesImportesEmpresa(), numero, cadena, fichero_mdb);
}

QString ImporteEnMonedaPrincipal(qint32 numero, const QString& tabla, const QString& fichero_mdb)
{
    return ImporteEnMonedaPrincipal(conexion(), AjustesImportesEmpresa(), numero, tabla, fichero_mdb);
}

QString PrecioEnMonedaPrincipal(qint32 numero, const QString& tabla, const QString& fichero_mdb)
{
    return PrecioEnMonedaPrincipal(conexion(), AjustesImportesEmpresa(), numero, tabla, fichero_mdb);
}

QString FormatearImporteMonedas(double valor) { return FormatearImporteMonedas(AjustesImportesEmpresa(), valor); }

QString CalcularCampoCalculado(const QString& tabla, const QVariant& clave, const QString& campo)
{
    return CalcularCampoCalculado(AbrirBaseDatosEmpresaAbierta(), AjustesImportesEmpresa(), tabla, clave, campo);
}

} // namespace brv

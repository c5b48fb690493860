/*
 * Lends the open company's connection and money settings to the calculations, so that a window has
 * to pass neither. Each function forwards to the overload of the same name that also takes them as
 * arguments, and it is those extra arguments that keep the call from resolving back to the
 * function itself. Nothing is kept between calls: connection and settings are asked for again each
 * time.
 */
#include "printing/TotalesEmpresaAbierta.h"

#include "core/ModEmpresa.h"

namespace brv {
namespace {

// The shared connection of the open company; without one the error of
// opening it reaches the caller, rather than figures of 0.
dao::Database& conexion() { return AbrirBaseDatosEmpresaAbierta(); }

} // namespace

TotalesDocumento CalcularTotalesDocumento(qint32 numero, const QString& cadena, const QString& fichero_mdb,
                                          bool ticket_destacado)
{
    // The settings go after cadena here, not directly after the connection as in the other
    // forwards.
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

// The settings must stay as first argument: with valor alone the call would pick this same
// function and never return.
QString FormatearImporteMonedas(double valor) { return FormatearImporteMonedas(AjustesImportesEmpresa(), valor); }

QString CalcularCampoCalculado(const QString& tabla, const QVariant& clave, const QString& campo)
{
    return CalcularCampoCalculado(AbrirBaseDatosEmpresaAbierta(), AjustesImportesEmpresa(), tabla, clave, campo);
}

} // namespace brv

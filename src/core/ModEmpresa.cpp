/*
 * Fills the shared company variables from the first record of "Datos Empresa" in FicheroEmpresa,
 * together with a few stored settings. CargarDatosEmpresa and RecargarDatosEmpresa both go through
 * leerOpciones, but only the first also sets the exchange rate and the tax slots. Those two and
 * the password check each work on a connection of their own, closed before returning, while
 * AbrirBaseDatosEmpresaAbierta looks after the shared one. FicheroEmpresa has to be set before any
 * of this, and captions are built after leerOpciones because they show EmpresaNombre.
 */
#include "core/ModEmpresa.h"

#include "core/AyudasDao.h"
#include "core/Contrasenas.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/MenusPrincipales.h"
#include "core/modErrores.h"
#include "core/modCopiaSeguridad.h"
#include "core/modFormatos.h"
#include "core/Rutas.h"
#include "platform/settings/Configuracion.h"

#include <QFileInfo>

namespace brv {

namespace {

using detalle::ValorRequerido;
QVariant requerido(const dao::Recordset& rs, const QString& campo) { return ValorRequerido(rs, campo); }

qint32 entero(const dao::Recordset& rs, const QString& campo) { return requerido(rs, campo).toInt(); }
int decimales(const dao::Recordset& rs, const QString& campo) { return requerido(rs, campo).toInt(); }
// Null counts as False among the flags and as empty among the identity texts.
bool bandera(const dao::Recordset& rs, const QString& campo)
{
    const QVariant v = rs(campo);
    return !v.isNull() && v.toBool();
}
QString texto(const dao::Recordset& rs, const QString& campo)
{
    const QVariant v = rs(campo);
    return v.isNull() ? QString() : v.toString();
}
// A minimum invoice amount: its default when the column is empty.
qint32 importeMinimo(const dao::Recordset& rs, const QString& campo, qint32 porDefecto)
{
    const QVariant v = rs(campo);
    // Only a null or empty column takes the default; a stored 0 reads as "0", is not empty, and
    // stays 0.
    if (v.isNull() || v.toString().isEmpty())
        return porDefecto;
    return v.toInt();
}

// A whole-number setting, its default when empty; an unreadable value stops
// the load.
int ajusteEntero(const QString& clave, int porDefecto)
{
    // Trimmed first, so a setting made only of blanks also counts as empty.
    const QString valor = LeerConfiguracion(QStringLiteral("Opciones"), clave).trimmed();
    if (valor.isEmpty())
        return porDefecto;
    bool ok = false;
    const int n = valor.toInt(&ok);
    // toInt gives 0 on failure, which would pass for a real setting; "2,5", for example, ends here
    // instead of becoming 0.
    if (!ok)
        throw ErrorNumerado(13, QStringLiteral("No coinciden los tipos"));
    return n;
}

dao::Recordset abrirDatosEmpresa(dao::Database& bd)
{
    // The connection goes into the caller's variable so that it outlives this function and the
    // caller can close it together with the recordset.
    bd = dao::Database::OpenDatabase(FicheroEmpresa);
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("Datos Empresa"), dao::dbOpenTable);
    rs.MoveFirst();
    return rs;
}

void cerrar(dao::Recordset& rs, dao::Database& bd) { detalle::CerrarSinError(rs, &bd); }

// Steps shared by the load and the reload: options, minimum amounts,
// decimals, identity, settings and main currency, in the load's order.
void leerOpciones(const dao::Recordset& rs)
{
    // Each value goes straight into its global, with no rollback: an exception halfway leaves the
    // earlier ones new and the later ones as they were. An unreadable DecimalesTotalDocumento, for
    // instance, comes after the identity texts are replaced but before MonedaPrincipal is touched.
    MonedaDual = bandera(rs, QStringLiteral("Dual"));
    AvisarRiesgo = bandera(rs, QStringLiteral("Avisar Riesgo"));
    ActualizarPreciosVenta = bandera(rs, QStringLiteral("Actualizar PVP"));
    CodigoClienteTickets = entero(rs, QStringLiteral("Cliente Tickets"));
    CodigoClienteTarjeta = entero(rs, QStringLiteral("Cliente Tarjeta"));
    ImporteMinimoFacturaSimplificada = importeMinimo(rs, QStringLiteral("Importe minimo Fac Simpl"), 400);
    ImporteMinimoFactura = importeMinimo(rs, QStringLiteral("Importe minimo Fac"), 3000);
    CodigoCajaRecibos = entero(rs, QStringLiteral("Caja Recibos"));
    CodigoCajaPagos = entero(rs, QStringLiteral("Caja Pagos"));
    EstadoInicialRecibos = requerido(rs, QStringLiteral("Estado")).toString();
    CarpetaImagenes = requerido(rs, QStringLiteral("Carpeta Imagenes")).toString();
    // The decimals and MonedaPrincipal are references into AjustesFormato(), so assigning them
    // changes the formatter's settings at once.
    NumDecimalesPesetas = decimales(rs, QStringLiteral("Decimales Pesetas"));
    NumDecimalesEuros = decimales(rs, QStringLiteral("Decimales Euros"));
    NumDecimalesCantidades = decimales(rs, QStringLiteral("Decimales Cantidades"));
    NumDecimalesDescuento = decimales(rs, QStringLiteral("Decimales Descuento"));
    EmpresaNombre = texto(rs, QStringLiteral("Nombre"));
    EmpresaRazonSocial = texto(rs, QStringLiteral("Razon Social"));
    EmpresaDomicilio = texto(rs, QStringLiteral("Domicilio"));
    EmpresaProvincia = texto(rs, QStringLiteral("Provincia"));
    EmpresaTelefono1 = texto(rs, QStringLiteral("Telefono 1"));
    EmpresaNIF = texto(rs, QStringLiteral("NIF"));
    EmpresaEmail = texto(rs, QStringLiteral("E-Mail"));
    EmpresaRegistroMercantil = texto(rs, QStringLiteral("Registro Mercantil"));
    CopiasAConservar = qint16(CopiasAConservarValidas(
        ajusteEntero(QStringLiteral("num_copias_automaticas"), kCopiasAConservarPorDefecto)));
    NumDecimalesTotalDocumento = ajusteEntero(QStringLiteral("DecimalesTotalDocumento"), 2);
    NumDecimalesCantidadTicket = ajusteEntero(QStringLiteral("DecimalesCantidadTicket"), 0);
    MonedaPrincipal = requerido(rs, QStringLiteral("Moneda Principal")).toInt();
}

// Whether two paths name the same file (links and "." resolved).
bool mismoFichero(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist; the absolute paths are compared
    // then. If only the second file is missing, the result is false.
    return !ca.isEmpty() ? ca == cb : fa.absoluteFilePath() == fb.absoluteFilePath();
}

} // namespace

dao::Database& AbrirBaseDatosEmpresaAbierta()
{
    dao::Database& bd = BaseDatosEmpresaAbierta;
    // With no company file named, a connection that is already open is returned as it stands.
    if (bd.isOpen() && (FicheroEmpresa.isEmpty() || mismoFichero(bd.Name(), RutaEnDatos(FicheroEmpresa))))
        return bd;
    // An empty name gets this far only when the connection is closed, so there is nothing to fall
    // back on.
    if (FicheroEmpresa.isEmpty())
        throw dao::ErrorDao(dao::errNoSePuedeAbrir, QStringLiteral("No hay ninguna empresa abierta"));
    if (bd.isOpen())
        bd.Close();
    // If the opening throws, the assignment never happens and the shared connection stays closed;
    // the next call tries again.
    bd = dao::Database::OpenDatabase(FicheroEmpresa);
    return bd;
}

void AsignarTipoImpuesto(int fila, double iva, double recargo)
{
    // Indexed by fila - 1: row 1 reads ranura[0] and lands in slot 3, row 3 reads ranura[2] and
    // lands in slot 1.
    static constexpr size_t ranura[4] = {3, 2, 1, 4};
    // Rows outside 1 to 4 are ignored without an error, which keeps the index inside ranura.
    if (fila < 1 || fila > 4)
        return;
    TiposIVA[ranura[fila - 1]] = iva;
    TiposRecargo[ranura[fila - 1]] = recargo;
}

void AsignarTiposImpuestos(const std::array<double, 4>& iva, const std::array<double, 4>& recargo)
{
    // The arrays count from 0 and the rows from 1, so iva[0] is row 1 and ends up in TiposIVA[3].
    for (size_t fila = 0; fila < 4; ++fila)
        AsignarTipoImpuesto(int(fila + 1), iva[fila], recargo[fila]);
    // No row maps to slot 0, so it has to be set apart.
    TiposIVA[0] = 0;
    TiposRecargo[0] = 0;
}

void CargarDatosEmpresa()
{
    dao::Database bd;
    dao::Recordset rs;
    dao::Recordset tipos;
    try {
        rs = abrirDatosEmpresa(bd);
        // Must come before the caption, which shows the EmpresaNombre read here.
        leerOpciones(rs);
        // The company selection puts its own, longer caption right after.
        if (MenusVentanaPrincipal)
            MenusVentanaPrincipal->setCaption(TituloAplicacion() + QStringLiteral(". Empresa: ") + EmpresaNombre);

        // Without this setting CambioMonedaSecundaria keeps its current value.
        const QString relacion = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("RelacionPrincipalSecundaria"));
        if (!relacion.isEmpty())
            CambioMonedaSecundaria = ConvertirTextoASingle(relacion);

        // Rows 1 to 4 in the order of the first index, each into its slot as it is read.
        tipos = bd.OpenRecordset(QStringLiteral("Tipos de Impuestos"), dao::dbOpenTable);
        tipos.setIndex(0);
        tipos.MoveFirst();
        for (int fila = 1; fila <= 4; ++fila) {
            // Moves before reading, not after, so the cursor never has to go past the fourth row.
            if (fila > 1)
                tipos.MoveNext();
            // Fewer than four rows is an error. With two rows, slots 3 and 2 already hold the new
            // rates when it is thrown, and slots 1 and 4 keep the old ones.
            if (tipos.Eof())
                throw dao::ErrorDao(dao::errNoHayRegistroActual, QStringLiteral("No hay un registro activo."));
            AsignarTipoImpuesto(fila, requerido(tipos, QStringLiteral("IVA")).toDouble(),
                                requerido(tipos, QStringLiteral("Recargo")).toDouble());
        }
        TiposIVA[0] = 0;
        TiposRecargo[0] = 0;
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    cerrar(tipos, bd);
    cerrar(rs, bd);
}

void RecargarDatosEmpresa()
{
    dao::Database bd;
    dao::Recordset rs;
    try {
        rs = abrirDatosEmpresa(bd);
        leerOpciones(rs);
        // Reached only when the whole reload succeeded; after an error the window keeps its former
        // caption.
        if (MenusVentanaPrincipal)
            MenusVentanaPrincipal->setCaption(CaptionSesion());
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    cerrar(rs, bd);
}

QString TituloPrograma()
{
    const QString nombre = LeerConfiguracion(QStringLiteral("Instalación"), QStringLiteral("NombrePrograma"));
    return nombre.isEmpty() ? TituloAplicacion() : nombre;
}

QString CaptionSesion()
{
    QString caption = TituloPrograma() + QStringLiteral(". Usuario: ") + UsuarioActual;
    // The file decides, not the name, because EmpresaNombre keeps whatever the last load put
    // there.
    if (!FicheroEmpresa.isEmpty())
        caption += QStringLiteral(". Empresa: ") + CodigoEmpresa + QStringLiteral(" - ") + EmpresaNombre;
    return caption;
}

bool ComprobarClaveEmpresa()
{
    dao::Database bd;
    dao::Recordset rs;
    bool correcta = false;
    try {
        rs = abrirDatosEmpresa(bd);
        const QString almacenada = texto(rs, QStringLiteral("Contraseña"));
        // A null column arrives here as empty text too, and the company opens without a question.
        if (almacenada.isEmpty()) {
            correcta = true;
        } else {
            const QString pregunta = QStringLiteral("Introduzca la contraseña para la empresa ") + QLatin1Char('\n')
                                     + FormatearValor(rs(QStringLiteral("Codigo"))) + QStringLiteral(" - ")
                                     + FormatearValor(rs(QStringLiteral("Nombre")));
            const std::optional<QString> tecleada = PedirTextoDialogo(pregunta, TituloAplicacion(), QString(), true);
            // A cancelled dialog and an empty answer both count as wrong. The test for a value
            // comes first because the later ones dereference tecleada.
            correcta = tecleada && !tecleada->isEmpty() && ContrasenaCorrecta(almacenada, *tecleada);
            if (correcta && !EsContrasenaCifrada(almacenada)) {
                // A password kept in the clear by an earlier version: store its
                // hash now. A column too narrow for it keeps the old value and
                // the company opens all the same.
                try {
                    // rs still stands on the company record read above, so the edit applies to
                    // that same row.
                    rs.Edit();
                    rs.setValue(QStringLiteral("Contraseña"), CifrarContrasena(*tecleada));
                    rs.Update();
                } catch (const std::exception&) {
                    // Drops the pending edit only; correcta stays true.
                    if (rs.EditMode() != 0)
                        rs.CancelUpdate();
                }
            }
        }
    } catch (const std::exception& e) {
        MostrarError(e);
        // Needed because an exception from the hash replacement's own clean-up can arrive after
        // correcta became true.
        correcta = false;
    }
    cerrar(rs, bd);
    return correcta;
}

} // namespace brv

/*
 * Changes one field over many records of a table, or simulates doing so. ResolverCambio turns the
 * typed choices into a CambioResuelto or a reason to refuse. ModificarRegistros then takes that
 * result, builds the SQL, reads the selected rows into memory and passes each one through
 * ProcesarRegistro, which computes the new value without touching the database. Field names come
 * from the table's definition and typed search values travel as parameters, so ResolverCambio has
 * to succeed before ModificarRegistros is called. The lists filled by the reading loop share one
 * index, and the writing loop relies on it.
 */
#include "masters/ModificarRegistros.h"

#include "core/AjustesFormato.h"
#include "core/Contrasenas.h"
#include "core/Dialogos.h"
#include "core/DialogosComunes.h"
#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "masters/modArticulos.h"
#include "masters/modArticulosCompuestos.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"

#include <cmath>
#include <limits>
#include <map>

namespace brv {

namespace {

// The suffix has 7 characters. The functions that test for it and remove it count 8, because they
// include the space before it.
const QString kModSufijoIva = QStringLiteral("con IVA");
const QString kModCampoTipoImpuesto = QStringLiteral("Tipo Impuesto");
const QString kModCampoCoste = QStringLiteral("Ultimo Precio Compra");

// This decides which fields are offered for change and for the function. Types not listed here,
// such as dbByte, are not offered as numeric fields.
bool ModEsNumerico(int tipo)
{
    return tipo == dao::dbSingle || tipo == dao::dbDouble || tipo == dao::dbInteger || tipo == dao::dbLong;
}

bool ModEsTablaArticulos(const QString& tabla)
{
    return tabla.compare(kTablaArticulos, Qt::CaseInsensitive) == 0;
}

// A number typed in a box, read by the user's number format.
std::optional<double> ModNumeroTecleado(const QString& texto)
{
    return LeerNumeroRegional(texto);
}

// A number converted explicitly into the type of the field that takes it:
// the whole-number types round halves away from zero and must hold the
// result; a value that does not fit throws the overflow error.
QVariant ModValorParaCampo(double valor, int tipo, const QString& campo)
{
    // It always throws, so the code after a call to it runs only for values that fit.
    auto desbordamiento = [&] {
        throw ErrorNumerado(6, QStringLiteral("Desbordamiento: ") + FormatearValor(valor)
                                   + QStringLiteral(" no cabe en el campo ") + campo);
    };
    // Infinity and NaN have to be stopped first, since no range comparison rejects NaN and
    // converting either to int is undefined.
    if (!std::isfinite(valor))
        desbordamiento();
    double minimo = 0, maximo = 0;
    switch (tipo) {
    case dao::dbByte: minimo = 0; maximo = 255; break;
    case dao::dbInteger: minimo = -32768; maximo = 32767; break;
    case dao::dbLong:
        minimo = double(std::numeric_limits<qint32>::min());
        maximo = double(std::numeric_limits<qint32>::max());
        break;
    // Types without limits here keep the double as it is, with no rounding.
    default: return valor;
    }
    // Rounding comes before the range check, so for dbInteger 32767.4 becomes 32767 and fits,
    // while 32767.5 becomes 32768 and throws.
    const double entero = Redondear(valor, 0);
    if (entero < minimo || entero > maximo)
        desbordamiento();
    return int(entero);
}

std::optional<double> ModNumeroDe(const QVariant& v)
{
    // A null field must stay "no value" instead of turning into 0: ProcesarRegistro leaves a
    // record without a value alone in most kinds of change, but calculates with a stored 0.
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return d;
}

} // namespace

bool EsCampoConIVA(const QString& campo)
{
    // The comparison is case-sensitive, and the minimum length guarantees that QuitarSufijoIVA has
    // 8 characters to remove.
    return campo.size() >= 8 && campo.endsWith(kModSufijoIva);
}

QString QuitarSufijoIVA(const QString& campo)
{
    // Call it only on a name accepted by EsCampoConIVA, as the ending is not checked again. "PVP 1
    // con IVA" has 13 characters, so the first 5 remain: "PVP 1".
    return campo.left(campo.size() - 8);
}

bool EsCampoSiNoModificable(const QString& campo)
{
    // The captions double as the list of permitted yes/no fields: giving a field a caption in
    // TextoCampoSiNo also makes it modifiable.
    return !TextoCampoSiNo(campo).isEmpty();
}

QString TextoCampoSiNo(const QString& campo)
{
    if (campo == QLatin1String("No Segunda Impresora"))
        return QStringLiteral("No imprimir en segunda impresora");
    if (campo == QLatin1String("Descripcion Centrada"))
        return QStringLiteral("Descripcion TPV centrada");
    if (campo == QLatin1String("No Actualizar Stock"))
        return QString::fromUtf8("No avisar stock bajo mínimo");
    return QString();
}

QStringList CamposNumericos(const dao::TableDef& definicion)
{
    // The table's own order is kept. ResolverCambio also uses this list to check the function's
    // field, so a name outside it never reaches the SQL.
    QStringList campos;
    for (const dao::Field& f : definicion.Fields)
        if (ModEsNumerico(f.Type))
            campos << f.Name;
    return campos;
}

QStringList CamposModificables(const dao::TableDef& definicion)
{
    QStringList campos;
    for (const dao::Field& f : definicion.Fields)
        if (ModEsNumerico(f.Type) || (f.Type == dao::dbBoolean && EsCampoSiNoModificable(f.Name)))
            campos << f.Name;
    // These names are not fields of the definition and are added without checking that "PVP n"
    // exists. ResolverCambio makes that check once the suffix is removed.
    if (ModEsTablaArticulos(definicion.Name))
        for (int n = 1; n <= 9; ++n)
            campos << QStringLiteral("PVP %1 ").arg(n) + kModSufijoIva;
    return campos;
}

CondicionSql CondicionSeleccion(const dao::TableDef& definicion, const SeleccionRegistros& seleccion)
{
    CondicionSql c;
    QStringList partes;
    if (seleccion.modo == ModoBusqueda::Seleccion) {
        for (const RangoRegistros& r : seleccion.rangos) {
            // This call must stay ahead of the dereference below: it throws on a name the table
            // lacks, so the pointer is not null when it is used.
            const QString nombre = NombreCampoSql(definicion, r.campo);
            const dao::Field& f = *definicion.campo(r.campo);
            partes << nombre + QStringLiteral(" BETWEEN ? AND ?");
            // Parameters are added in the same order as the question marks, lower bound first. The
            // last argument tells ValorRangoCampo whether it is converting the upper bound.
            c.parametros << ValorRangoCampo(f, r.desde, false) << ValorRangoCampo(f, r.hasta, true);
        }
    } else if (seleccion.modo == ModoBusqueda::Busqueda) {
        partes << NombreCampoSql(definicion, seleccion.campoBusqueda) + QStringLiteral(" LIKE ?");
        c.parametros << PatronCoincidencia(seleccion.texto, seleccion.coincidencia);
    }
    // With no parts the text is empty, which the caller reads as every record. That happens in the
    // mode for all records and also for a selection without ranges.
    c.texto = partes.join(QStringLiteral(" AND "));
    return c;
}

QString ResolverCambio(const dao::TableDef& definicion, int modelo, const EleccionModificacion& e,
                       bool margenComercial, CambioResuelto& cambio)
{
    // The work is done on a local copy, so the caller's object stays untouched when any check
    // below refuses the change.
    CambioResuelto r;
    r.tabla = definicion.Name;
    r.modelo = modelo;
    r.campo = e.campo;
    // The name must match an offered one exactly, including case. This keeps free text out of the
    // UPDATE statement built later.
    if (!CamposModificables(definicion).contains(e.campo))
        return QStringLiteral("El campo \"") + e.campo + QStringLiteral("\" no se puede modificar.");
    r.conIva = EsCampoConIVA(e.campo);
    r.campoGuardado = r.conIva ? QuitarSufijoIVA(e.campo) : e.campo;
    const dao::Field* guardado = definicion.campo(r.campoGuardado);
    if (!guardado)
        return QStringLiteral("El campo \"") + r.campoGuardado + QStringLiteral("\" no existe.");
    // For a price with VAT this is the type of the stored price without VAT, since that is the
    // field to be written.
    r.tipoCampo = guardado->Type;
    r.decimales = std::max(0, DecimalesDeTipo(MonedaPrincipal));
    r.margenComercial = margenComercial;

    if (r.tipoCampo == dao::dbBoolean) {
        r.esSiNo = true;
        // A missing choice counts as 2, the grey state. siNo then stays empty and ProcesarRegistro
        // leaves the record alone.
        const int estado = e.siNo.value_or(2);
        if (estado == 0 || estado == 1)
            r.siNo = estado == 1;
        cambio = r;
        return QString();
    }

    // Reads one amount box and returns the reason to refuse, or an empty text. A blank box empties
    // the target and is refused only where a percentage is required; elsewhere the run goes on and
    // changes nothing.
    auto numero = [](const QString& texto, std::optional<double>& destino, bool vacioPermitido) -> QString {
        if (texto.trimmed().isEmpty()) {
            destino.reset();
            return vacioPermitido ? QString() : QStringLiteral("Introduzca el porcentaje.");
        }
        destino = ModNumeroTecleado(texto);
        if (!destino)
            return QStringLiteral("\"") + texto + QStringLiteral("\" no es un número.");
        return QString();
    };

    // When one of the two adjustments applies, the chosen kind and its amount are not copied.
    // clase keeps its default, so ModificarRegistros looks for no function column. Under any other
    // job the adjust flag is ignored and the ordinary kinds apply.
    if (e.ajustar && modelo == kModeloCompuestos) {
        r.ajuste = CambioResuelto::Ajuste::Componentes;
    } else if (e.ajustar && modelo == kModeloBeneficio) {
        r.ajuste = CambioResuelto::Ajuste::Beneficio;
        r.campoBeneficio = QStringLiteral("Beneficio ") + e.campo;
        // The profit field's name is built from the field as chosen, so "PVP 1 con IVA" looks for
        // "Beneficio PVP 1 con IVA" and is refused if the table has no such field. The cost field
        // is needed as well.
        if (!definicion.campo(r.campoBeneficio) || !definicion.campo(kModCampoCoste))
            return QStringLiteral("El campo \"") + e.campo
                   + QString::fromUtf8("\" no tiene porcentaje de beneficio: elija un precio sin IVA.");
    } else {
        r.clase = e.clase;
        QString motivo;
        switch (e.clase) {
        case ClaseCambio::AumentaPorcentaje:
        case ClaseCambio::DisminuyePorcentaje:
            motivo = numero(e.valor, r.cantidad, false);
            break;
        case ClaseCambio::AumentaFijo:
        case ClaseCambio::DisminuyeFijo:
            motivo = numero(e.valor, r.cantidad, true);
            break;
        case ClaseCambio::EstableceFijo:
            motivo = numero(e.valor, r.cantidad, true);
            r.textoFijo = e.valor.trimmed();
            // A trial conversion whose result is dropped: 40000 for a dbInteger field is refused
            // here instead of failing at the first record. A price with VAT is skipped because the
            // number to store depends on each record's rate.
            if (motivo.isEmpty() && r.cantidad && !r.conIva) {
                try {
                    ModValorParaCampo(*r.cantidad, r.tipoCampo, r.campoGuardado);
                } catch (const ErrorNumerado& x) {
                    motivo = x.descripcion();
                }
            }
            break;
        case ClaseCambio::Funcion:
            if (!CamposNumericos(definicion).contains(e.campoFuncion))
                return QStringLiteral("El campo \"") + e.campoFuncion
                       + QStringLiteral("\" no es un campo numérico de la tabla.");
            r.campoFuncion = e.campoFuncion;
            // Both tests are needed, because contains would also accept an empty text or "+-", and
            // the line that takes the first character needs one to be there.
            if (e.operador.size() != 1 || !QStringLiteral("+-*/").contains(e.operador))
                return QStringLiteral("Operador no válido: ") + e.operador;
            r.operador = e.operador.front();
            motivo = numero(e.valor, r.cantidad, true);
            // ProcesarRegistro divides without looking at the divisor, so zero has to be refused
            // here.
            if (motivo.isEmpty() && r.operador == QLatin1Char('/') && r.cantidad && *r.cantidad == 0)
                motivo = QString::fromUtf8("No se puede dividir por cero.");
            break;
        }
        if (!motivo.isEmpty())
            return motivo;
    }

    r.redondear = e.redondear;
    r.comercial = e.comercial;
    if (r.comercial) {
        // Worked in whole units of the main currency (a cent with two or more
        // decimals), so that the search for the ending always ends.
        const double unidad = std::pow(10.0, -std::min(r.decimales, 2));
        const std::optional<double> tramo = ModNumeroTecleado(e.tramo);
        // With two decimals the unit is 0.01, so a step of 1.00 gives 100 units. A step of 0.004
        // rounds to 0 units and is refused, which also protects the remainder taken in
        // ProcesarRegistro from a zero divisor.
        r.tramoUnidades = tramo ? std::llround(*tramo / unidad) : 0;
        if (r.tramoUnidades <= 0)
            return QString::fromUtf8("El ajuste en tramos debe ser mayor que cero.");
        // An empty ending counts as 0, while a text that is not a number stops the run.
        if (e.terminacion.trimmed().isEmpty()) {
            r.terminacion = 0;
        } else {
            const std::optional<double> fin = ModNumeroTecleado(e.terminacion);
            if (!fin)
                return QStringLiteral("\"") + e.terminacion + QStringLiteral("\" no es un número.");
            r.terminacion = *fin;
        }
        r.aLaBaja = e.aLaBaja;
    }
    cambio = r;
    return QString();
}

QString MotivoRechazoRegistro(const CambioResuelto& cambio, const DatosRegistro& datos)
{
    // Only the margin on the sale price can fail this way; the profit added on top of the cost
    // works with any percentage.
    if (cambio.ajuste != CambioResuelto::Ajuste::Beneficio || !cambio.margenComercial)
        return QString();
    const std::optional<double> b = ModNumeroDe(datos.beneficio);
    // The price is cost / (1 - b / 100): at 100 the divisor is 0 and above it the price would turn
    // negative. An empty percentage is not refused here, as ProcesarRegistro leaves that record
    // unchanged.
    if (b && *b >= 100)
        return QString::fromUtf8("un margen del ") + FormatearValor(*b)
               + QString::fromUtf8(" % sobre el precio de venta no deja precio.");
    return QString();
}

ResultadoRegistro ProcesarRegistro(const CambioResuelto& c, const DatosRegistro& d, bool simulacion)
{
    ResultadoRegistro res;
    // The price without VAT behind a price with VAT; an empty one counts as 0.
    const double neto = ModNumeroDe(d.valor).value_or(0);
    res.antes.valor = c.conIva ? QVariant(PrecioConIva(neto, d.iva)) : d.valor;

    if (c.esSiNo) {
        // nuevo stays null on this path, and that is what tells ModificarRegistros not to write
        // the record.
        if (!c.siNo) {
            res.despues.valor = kSinCambio;
            return res;
        }
        res.nuevo = *c.siNo;
        res.despues.valor = *c.siNo ? QString::fromUtf8("Sí") : QStringLiteral("No");
        return res;
    }

    // An empty price behind a price with VAT takes part as 0, but any other empty field gives no
    // value, so percentages and amounts leave that record alone.
    const std::optional<double> f = c.conIva ? std::optional<double>(neto) : ModNumeroDe(d.valor);
    std::optional<double> v;
    // Set when the result is exactly the number typed, so that the list can show the user's own
    // text instead of a formatted value.
    bool comoTecleado = false;
    switch (c.ajuste) {
    case CambioResuelto::Ajuste::Componentes:
        v = d.sumaComponentes;
        break;
    case CambioResuelto::Ajuste::Beneficio: {
        const std::optional<double> u = ModNumeroDe(d.ultimoPrecio), b = ModNumeroDe(d.beneficio);
        // With cost 60 and 25 %, the margin on the sale price gives 60 / 0.75 = 80, while the
        // profit on cost gives 60 + 15 = 75. If either value is missing, no price results.
        if (u && b)
            v = c.margenComercial ? *u / (1 - *b / 100) : *u + *u * *b / 100;
        break;
    }
    case CambioResuelto::Ajuste::Ninguno:
        if (!c.cantidad)
            break;
        switch (c.clase) {
        case ClaseCambio::AumentaPorcentaje:
            // The percentage is applied to the price without VAT and the VAT is added afterwards.
            // The fixed amounts below work the other way round: they are added to or taken from
            // the price that already includes VAT, so 12.10 raised by 1 gives 13.10.
            if (f)
                v = c.conIva ? PrecioConIva(*f + *f * *c.cantidad / 100, d.iva) : *f + *f * *c.cantidad / 100;
            break;
        case ClaseCambio::DisminuyePorcentaje:
            if (f)
                v = c.conIva ? PrecioConIva(*f - *f * *c.cantidad / 100, d.iva) : *f - *f * *c.cantidad / 100;
            break;
        case ClaseCambio::AumentaFijo:
            if (f)
                v = (c.conIva ? PrecioConIva(*f, d.iva) : *f) + *c.cantidad;
            break;
        case ClaseCambio::DisminuyeFijo:
            if (f)
                v = (c.conIva ? PrecioConIva(*f, d.iva) : *f) - *c.cantidad;
            break;
        case ClaseCambio::EstableceFijo:
            // The old value is not consulted, so this kind also fills fields that were empty.
            v = *c.cantidad;
            comoTecleado = true;
            break;
        case ClaseCambio::Funcion: {
            const std::optional<double> g = ModNumeroDe(d.valorFuncion);
            if (!g)
                break;
            switch (c.operador.unicode()) {
            case '+': v = *g + *c.cantidad; break;
            case '-': v = *g - *c.cantidad; break;
            case '*': v = *g * *c.cantidad; break;
            // The remaining operator is the division, as ResolverCambio accepts only four and has
            // already refused a zero divisor.
            default: v = *g / *c.cantidad; break;
            }
            break;
        }
        }
        break;
    }
    // Every case that lacked an amount or a source value ends here with nuevo null, so nothing is
    // written.
    if (!v) {
        res.despues.valor = kSinCambio;
        return res;
    }

    // A typed fixed value is exempt from this rounding and keeps the decimals the user gave it.
    if (c.redondear && !comoTecleado)
        v = Redondear(*v, c.decimales);
    // Commercial prices are rounded even when rounding is off, and the typed text is dropped
    // because the ending may change the number.
    if (c.comercial) {
        comoTecleado = false;
        v = Redondear(*v, c.decimales);
        const double unidad = std::pow(10.0, -std::min(c.decimales, 2));
        qint64 unidades = std::llround(*v / unidad);
        // A price of one step or less is only rounded. Above it, with step 100 and ending 0.99,
        // 12.34 is 1234 units with remainder 34: downwards gives 1200, then 12.00 - 0.01 = 11.99;
        // upwards gives 1300, then 12.99. An exact 12.00 gives 11.99 in both directions.
        if (unidades > c.tramoUnidades) {
            const qint64 resto = unidades % c.tramoUnidades;
            if (resto != 0)
                unidades += c.aLaBaja ? -resto : c.tramoUnidades - resto;
            v = Redondear(double(unidades) * unidad - (1 - c.terminacion), c.decimales);
        }
    }

    if (c.conIva) {
        // The target price includes VAT but the field holds the price without it, so the VAT is
        // taken off before the value is fitted to the field's type.
        const double nuevoNeto = PrecioSinIva(*v, d.iva);
        res.nuevo = ModValorParaCampo(nuevoNeto, c.tipoCampo, c.campoGuardado);
        if (!simulacion) {
            // A real run shows the price recalculated from the value being stored, which can
            // differ from the target if the field's type rounded it. The simulation shows the
            // target itself.
            res.despues.valor = PrecioConIva(res.nuevo.toDouble(), d.iva);
            res.despues.tipo = MonedaPrincipal;
        } else {
            res.despues.valor = *v;
        }
    } else {
        res.nuevo = ModValorParaCampo(*v, c.tipoCampo, c.campoGuardado);
        res.despues.valor = res.nuevo;
    }
    // The typed text replaces the formatted value, except in a real run on a price with VAT, where
    // the recalculated price above must remain visible.
    if (comoTecleado && !(c.conIva && !simulacion))
        res.despues = {c.textoFijo, {}};
    return res;
}

QString ValorLista::Texto() const
{
    return FormatearValor(valor, tipo);
}

bool ComprobarContrasenaModificaciones(const QString& titulo)
{
    const QString seccion = QStringLiteral("Opciones");
    const QString claveContrasena = QString::fromUtf8("Contraseña2"), claveUltima = QStringLiteral("UltimaPwd2");
    QString guardada = LeerConfiguracion(seccion, claveContrasena);
    // Without a stored password there is nothing to ask and the run may go on.
    if (guardada.isEmpty())
        return true;
    if (!EsContrasenaCifrada(guardada)) {
        // A password left in the clear by an earlier version: it is replaced
        // by its protected form, and so is the same value remembered as accepted.
        const QString protegida = CifrarContrasena(guardada);
        // This comparison has to happen while guardada still holds the clear text. Otherwise a
        // user already accepted would be asked again after the conversion.
        if (LeerConfiguracion(seccion, claveUltima) == guardada)
            GuardarConfiguracion(seccion, claveUltima, protegida);
        GuardarConfiguracion(seccion, claveContrasena, protegida);
        guardada = protegida;
    }
    // Two stored forms are compared here, not an answer. They match because the accepted form is
    // copied as it stands, and they stop matching when a new password is saved.
    if (LeerConfiguracion(seccion, claveUltima) == guardada)
        return true;
    CierrePregunta cierre = CierrePregunta::CerrarVentana;
    const QString respuesta =
        PreguntarTexto(QString::fromUtf8("Introduzca la contraseña para esta opción."), titulo, QString(), &cierre);
    // Closing the window or accepting an empty answer counts as a wrong password, and the answer
    // is not checked against the stored form.
    if (cierre == CierrePregunta::Aceptar && !respuesta.isEmpty() && ContrasenaCorrecta(guardada, respuesta)) {
        GuardarConfiguracion(seccion, claveUltima, guardada);
        return true;
    }
    Mensaje(QString::fromUtf8("Contraseña incorrecta. Acceso denegado."), Botones::Aceptar, Icono::Informacion, titulo);
    return false;
}

ResultadoModificacion CabecerasModificacion(const dao::TableDef& definicion, const QString& campo, bool simulacion)
{
    ResultadoModificacion r;
    for (size_t i = 0; i < 2; ++i) {
        // A table with fewer than two fields leaves headings blank here; ModificarRegistros
        // rejects such a table itself.
        if (i >= definicion.Fields.size())
            break;
        const dao::Field& f = definicion.Fields[i];
        r.cabeceras[i] = f.Name;
        // Text and dates are aligned left, and so are three fields recognised by name, even when
        // their type is numeric.
        r.alineadaIzquierda[i] = f.Type == dao::dbText || f.Type == dao::dbMemo || f.Type == dao::dbDate
                                 || f.Name == QLatin1String("Numero Ingreso") || f.Name == QLatin1String("Numero")
                                 || f.Name == QLatin1String("Codigo");
    }
    r.cabeceras[2] = campo + QStringLiteral(" (Antes)");
    r.cabeceras[3] = simulacion ? QStringLiteral("(Simulacion)") : QStringLiteral("(Despues)");
    return r;
}

namespace {

// A selected record as the run reads it: its row, its stored value and the
// VAT of its tax type. The row is the engine's row id, read inside the run's
// transaction, which holds the file from the read to the last write: the
// update finds the record by it directly instead of looking its key up again
// in the index.
struct ModFilaLeida {
    // Taken from position 0 of the query and used as the last parameter of the UPDATE.
    qint64 fila = 0;
    QVariant valor;
    double iva = 0;
};
// What else a change reads of a record (the function's field, cost and
// margin, the composite's reference), kept apart so that a plain change over
// a whole table holds only the little above per record.
struct ModMasDatosLeidos {
    // Only the members that the current change needs are filled; the others stay null.
    QVariant valorFuncion, ultimoPrecio, beneficio;
    QString referencia;
};

} // namespace

ResultadoModificacion ModificarRegistros(dao::Database& bd, const CambioResuelto& c,
                                         const SeleccionRegistros& seleccion, bool simulacion)
{
    const dao::TableDef def = bd.TableDefinition(c.tabla);
    ResultadoModificacion res = CabecerasModificacion(def, c.campo, simulacion);
    // This must come before the first two fields are accessed just below, since the headings
    // function tolerates a shorter table.
    if (def.Fields.size() < 2)
        throw ErrorNumerado(dao::errElementoNoEncontrado, QStringLiteral("La tabla ") + c.tabla
                                                              + QStringLiteral(" no tiene dos campos."));
    const QString primero = def.Fields[0].Name, segundo = def.Fields[1].Name;

    // The row id first, then only the columns the change reads, each once.
    QStringList columnas;
    // Ignoring case and repeats means that changing the table's first field, for example, still
    // reads that column once and gives it a single position.
    auto leer = [&](const QString& campo) {
        if (!campo.isEmpty() && !columnas.contains(campo, Qt::CaseInsensitive))
            columnas << campo;
    };
    leer(primero);
    leer(segundo);
    leer(c.campoGuardado);
    if (c.conIva)
        leer(kModCampoTipoImpuesto);
    if (c.clase == ClaseCambio::Funcion && c.ajuste == CambioResuelto::Ajuste::Ninguno)
        leer(c.campoFuncion);
    if (c.ajuste == CambioResuelto::Ajuste::Beneficio) {
        leer(kModCampoCoste);
        leer(c.campoBeneficio);
    }
    if (c.ajuste == CambioResuelto::Ajuste::Componentes)
        leer(QStringLiteral("Referencia"));
    QStringList sqlColumnas{QStringLiteral("rowid AS brv_fila")};
    for (const QString& col : columnas)
        sqlColumnas << NombreCampoSql(def, col);

    CondicionSql condicion = CondicionSeleccion(def, seleccion);
    // The filter depends on the job and not on the adjustment, so an ordinary change made under
    // this job is also limited to composites. It adds no parameter, so the existing ones keep
    // their order.
    if (c.modelo == kModeloCompuestos) {
        const QString compuesto = NombreCampoSql(def, QStringLiteral("Compuesto")) + QStringLiteral(" <> 0");
        condicion.texto = condicion.texto.isEmpty() ? compuesto : condicion.texto + QStringLiteral(" AND ") + compuesto;
    }
    QString desde = QStringLiteral(" FROM [") + def.Name + QLatin1Char(']');
    if (!condicion.texto.isEmpty())
        desde += QStringLiteral(" WHERE ") + condicion.texto;
    const QString sql = QStringLiteral("SELECT ") + sqlColumnas.join(QLatin1Char(',')) + desde
                        + QStringLiteral(" ORDER BY ") + NombreCampoSql(def, primero);
    // It shares the FROM and WHERE with the reading query, and therefore its parameters too.
    const QString contar = QStringLiteral("SELECT Count(*)") + desde;

    const QString actualizar = QStringLiteral("UPDATE [") + def.Name + QStringLiteral("] SET ")
                               + NombreCampoSql(def, c.campoGuardado) + QStringLiteral("=? WHERE rowid=?");

    // The columns by position (0 is the row id): the walk can cover every
    // record of a table, so no name is looked up per record.
    auto pos = [&](const QString& campo) {
        // The + 1 skips the row id placed ahead of the columns. An absent or empty name gives -1,
        // which later code reads as a column not in use.
        for (int i = 0; i < columnas.size(); ++i)
            if (!campo.isEmpty() && columnas[i].compare(campo, Qt::CaseInsensitive) == 0)
                return i + 1;
        return -1;
    };
    const int pPrimero = pos(primero), pSegundo = pos(segundo), pCampo = pos(c.campoGuardado);
    const int pTipo = c.conIva ? pos(kModCampoTipoImpuesto) : -1;
    const int pFuncion = c.clase == ClaseCambio::Funcion ? pos(c.campoFuncion) : -1;
    const bool beneficio = c.ajuste == CambioResuelto::Ajuste::Beneficio;
    const int pCoste = beneficio ? pos(kModCampoCoste) : -1, pBeneficio = beneficio ? pos(c.campoBeneficio) : -1;
    const bool componentes = c.ajuste == CambioResuelto::Ajuste::Componentes;
    const int pReferencia = componentes ? pos(QStringLiteral("Referencia")) : -1;
    // The first two columns show the record after the change.
    const bool primeroCambia = pPrimero == pCampo, segundoCambia = pSegundo == pCampo;

    // Holds the whole run so that the same steps serve the simulation and the transaction. It
    // reads and checks all records first and only then starts computing and writing.
    auto correr = [&] {
        // The lists are sized once: a run over thousands of records
        // neither copies them while they grow nor asks the system for fresh
        // memory at every step.
        std::vector<ModFilaLeida> filas;
        std::vector<ModMasDatosLeidos> mas;
        const bool leeMas = pFuncion >= 0 || beneficio || componentes;
        {
            dao::Recordset n = bd.OpenRecordset(contar, condicion.parametros, dao::dbOpenForwardOnly);
            const qsizetype cuantos = n.value(0).toLongLong();
            filas.reserve(cuantos);
            res.filas.reserve(cuantos);
            if (leeMas)
                mas.reserve(cuantos);
        }
        // The record's values as the change reads them.
        auto datosDe = [&](size_t n) {
            DatosRegistro d;
            d.valor = filas[n].valor;
            d.iva = filas[n].iva;
            if (leeMas) {
                d.valorFuncion = mas[n].valorFuncion;
                d.ultimoPrecio = mas[n].ultimoPrecio;
                d.beneficio = mas[n].beneficio;
            }
            return d;
        };
        {
            dao::Recordset rs = bd.OpenRecordset(sql, condicion.parametros, dao::dbOpenForwardOnly);
            // Remembers the rate of each tax type, so IvaDeTipo is called once per type in a run
            // instead of once per record.
            std::map<qint32, double> ivas;
            while (!rs.Eof()) {
                ModFilaLeida& f = filas.emplace_back();
                f.fila = rs.value(0).toLongLong();
                f.valor = rs.value(pCampo);
                if (pTipo >= 0) {
                    const qint32 tipo = rs.value(pTipo).toInt();
                    auto it = ivas.find(tipo);
                    if (it == ivas.end())
                        it = ivas.emplace(tipo, IvaDeTipo(bd, tipo)).first;
                    f.iva = it->second;
                }
                if (leeMas) {
                    ModMasDatosLeidos& m = mas.emplace_back();
                    if (pFuncion >= 0)
                        m.valorFuncion = rs.value(pFuncion);
                    if (beneficio) {
                        m.ultimoPrecio = rs.value(pCoste);
                        m.beneficio = rs.value(pBeneficio);
                    }
                    if (pReferencia >= 0)
                        m.referencia = rs.value(pReferencia).toString();
                }
                // A record that cannot take the change stops the run before any is written.
                const QString motivo = MotivoRechazoRegistro(c, datosDe(filas.size() - 1));
                // The exception leaves the reading loop, before the UPDATE has even been prepared,
                // and names the record by its first column.
                if (!motivo.isEmpty())
                    throw ErrorNumerado(5, FormatearValor(rs.value(pPrimero)) + QStringLiteral(": ") + motivo);
                // Exactly one row is added per record read, so res.filas[n] and filas[n] describe
                // the same record in the second loop.
                FilaModificacion& fila = res.filas.emplace_back();
                fila.columna1.valor = rs.value(pPrimero);
                fila.columna2.valor = rs.value(pSegundo);
                rs.MoveNext();
            }
        }
        res.seleccionados = qint32(filas.size());
        // One statement for every record, prepared once.
        dao::InstruccionPreparada escribir;
        // A simulation leaves the statement empty, which is why the Execute below is behind the
        // same condition.
        if (!simulacion)
            escribir = bd.Preparar(actualizar);
        QVariantList parametros{QVariant(), QVariant()};
        for (size_t n = 0; n < filas.size(); ++n) {
            DatosRegistro datos = datosDe(n);
            // The components are read record by record, after the main recordset has been closed,
            // and their total becomes the new value before any rounding.
            if (componentes) {
                std::vector<LineaCompuesto> lineas;
                for (const LineaCompuestoGuardada& l : LeerLineasCompuesto(bd, mas[n].referencia))
                    lineas.push_back(l.datos);
                datos.sumaComponentes = CalcularTotalesCompuesto(lineas).importe;
            }
            // A value that does not fit its field throws from here in a simulation too, so the
            // trial reveals the same overflow as the real run.
            ResultadoRegistro r = ProcesarRegistro(c, datos, simulacion);
            FilaModificacion& fila = res.filas[n];
            // A null result skips the write, but the row still receives its before and after texts
            // below.
            if (!r.nuevo.isNull()) {
                if (!simulacion) {
                    parametros[0] = r.nuevo;
                    parametros[1] = filas[n].fila;
                    escribir.Execute(parametros);
                }
                // When the changed field is itself one of the first two columns, the list shows
                // its new value there, even in a simulation.
                if (primeroCambia)
                    fila.columna1.valor = r.nuevo;
                if (segundoCambia)
                    fila.columna2.valor = r.nuevo;
            }
            fila.antes = std::move(r.antes);
            fila.despues = std::move(r.despues);
        }
    };
    if (simulacion)
        correr();
    else
        bd.Transaccion(correr);
    return res;
}

} // namespace brv

// The document window's header fields when they are left: the series and
// counter of a new document, dates, the code fields with their quick-add
// offer, the party's fill and pricing terms, the agent's commission,
// figures within their bounds, the province of a postal code and the totals
// that follow. See ui/VentanaDocumento.h.

#include "ui/VentanaDocumento.h"

#include "ui/EditorCeldaRejilla.h"

#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/AyudasVentanas.h"
#include "core/ventanas/CamposEspana.h"
#include "platform/settings/Configuracion.h"
#include "printing/modCamposCalculados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace brv {

namespace {

// Both the field test in alSalirCampo and the lookups in rellenarCliente and vaciarCliente compare
// against this table name, so the agent's field is recognised the same way in all three places.
const QString kRepresentantes = QStringLiteral("Representantes");

} // namespace

// Finds the field whose code is looked up in the given table. A field with a negative index is
// passed over, so a caller may use the result's index for bdCampo and etiNombre. The pointer
// refers into d_.campos; null means this kind of document has no such field, and callers test for
// it.
const CampoDocumento* VentanaDocumento::campoDeTabla(const QString& tabla) const
{
    for (const CampoDocumento& c : d_.campos)
        if (c.indice >= 0 && c.tablaNombre == tabla)
            return &c;
    return nullptr;
}

// Finds a field by the column it is stored in. Series and counter are skipped even when their
// column matches. Unlike campoDeTabla it can return a field with a negative index, which is why
// the address code checks the index before writing to it.
const CampoDocumento* VentanaDocumento::campoDeColumna(const QString& columna) const
{
    for (const CampoDocumento& c : d_.campos)
        if (c.columna == columna && c.indice != kSerie && c.indice != kContador)
            return &c;
    return nullptr;
}

// Selects an entry and stores its value in cabecera_, so that the combo and the header agree. An
// unknown list or an entry outside 0 to count-1 is ignored. Putting entry 0 on a list already at 0
// stores the value again but does not mark the document as changed.
void VentanaDocumento::fijarLista(const QString& nombre, int entrada)
{
    QComboBox* cb = lista(nombre);
    if (!cb || entrada < 0 || entrada >= cb->count())
        return;
    for (const CampoDocumento& c : d_.campos)
        if (c.nombre == nombre) {
            // Taken before setCurrentIndex, since afterwards the comparison could no longer see a
            // difference.
            const bool cambia = cb->currentIndex() != entrada;
            cb->setCurrentIndex(entrada);
            cabecera_.fijar(c.columna, c.valores.value(entrada));
            if (cambia)
                alCambiar();
            return;
        }
}

// The branches are tried in order and the first match wins: series and counter by index, then the
// date format, then the party's and the agent's tables, then other tables, and last the single
// columns. A new rule for a column that also has a table must therefore stand before the general
// table branch.
void VentanaDocumento::alSalirCampo(int indice)
{
    // A document shown only to be looked at takes nothing from the master records.
    if (!cargada_ || cargando_ > 0 || soloLectura_)
        return;
    // Remembered before anything is filled, because filling marks the document modified.
    // deshacerMarcaSinCambios needs it to tell a mark the user's edits had already set from one
    // the fill has just made.
    const bool modificadoAntes = estado_.Modificado;
    const CampoDocumento* c = campoDeIndice(indice);
    try {
        if (indice == kSerie) {
            // A new document's series numbers it; elsewhere it is left alone.
            if (estado_.EnAlta && !(editorLineas && editorLineas->Abierto())) {
                // The series is brought to at least two digits, so a typed 7 becomes 07, and put
                // back in its field first: proponerContador reads the series from there.
                const qint32 serie = ConvertirTextoALong(textoCampo(kSerie));
                fijarTextoCampo(kSerie, QStringLiteral("%1").arg(serie, 2, 10, QLatin1Char('0')));
                proponerContador();
            }
        } else if (indice == kContador) {
            salirContador();
        } else if (c) {
            const QString columna = c->columna;
            if (c->formato == FormatoCampo::Fecha) {
                if (QLineEdit* ed = campo(indice))
                    ValidarCampoFecha(ed);
            } else if (c->tablaNombre == d_.parte.tabla) {
                salirCliente(*c, modificadoAntes);
            } else if (c->tablaNombre == kRepresentantes) {
                salirRepresentante(*c, modificadoAntes);
            } else if (!c->tablaNombre.isEmpty()) {
                // Codes of the remaining tables only get their name or the offer to create them;
                // no other header field depends on them here.
                ofrecerCodigo(*c);
            } else if (columna == QLatin1String("Comision")) {
                // The figure is rewritten in its format before the commission is recomputed.
                // salirCifra reports a refused figure itself and returns normally, so the
                // recalculation follows in that case too.
                salirCifra(*c, ClaseCifra::Porcentaje, 4);
                CalcularComisionVentana();
            } else if (columna == QLatin1String("Descuento PP")) {
                salirCifra(*c, ClaseCifra::Porcentaje, 4);
                CalcularTotalesVentana();
            } else if (columna == QLatin1String("Gastos") || columna == QLatin1String("Portes")) {
                // The format type depends on the document's currency: type 1 when moneda() is 1,
                // type 2 otherwise.
                salirCifra(*c, ClaseCifra::Importe, cabecera_.moneda() == 1 ? 1 : 2);
                CalcularTotalesVentana();
            } else if (columna == QLatin1String("Codigo Postal")) {
                const CampoDocumento* provincia = campoDeColumna(QStringLiteral("Provincia"));
                // Two conditions must hold: the document has a Provincia field, and the setting
                // reads exactly "Si". With any other value, or none, the province stays as typed.
                if (provincia && LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ComprobarProvincia"))
                                     == QLatin1String("Si"))
                    AsignarProvinciaCodigoPostal(campo(indice), campo(provincia->indice));
            }
        }
    } catch (const std::exception& e) {
        // A read that fails is told; the field keeps what was typed.
        MostrarError(e);
    }
    // Reached after a caught error as well as after a normal exit, so the timer is stopped and the
    // button disabled whichever field was left.
    timerBuscar[9]->stop();
    btnArtBuscar->setEnabled(false);
}

void VentanaDocumento::ofrecerCodigo(const CampoDocumento& c)
{
    // The name beside the code, or the offer to create a code that is missing.
    OfrecerAltaCodigo(bd_, bdCampo[size_t(c.indice)], etiNombre[size_t(c.indice)], c.tablaNombre, c.columnaNombre);
    // Looked up with find because a code field need not have a timer; indexing the map would
    // insert an empty entry for it.
    if (const auto t = timerBuscar.find(c.indice); t != timerBuscar.end())
        t->second->stop();
    BorrarMensajeEstado();
}

// Checks a typed figure and rewrites it in the given format. Empty text is accepted and left
// empty. A figure that cannot be read, or is out of bounds for its class, is told with the field's
// caption, and the typed text stays for correction.
void VentanaDocumento::salirCifra(const CampoDocumento& c, ClaseCifra clase, int tipo)
{
    const QString texto = textoCampo(c.indice);
    if (texto.isEmpty())
        return;
    const std::optional<double> v = LeerCifraTecleada(texto, clase);
    if (!v) {
        QString nombre = c.etiqueta;
        // The colon is taken off for the message: a caption "Gastos:" is named as «Gastos».
        if (nombre.endsWith(QLatin1Char(':')))
            nombre.chop(1);
        Mensaje(TextoCifraNoValida(QStringLiteral("El campo «") + nombre + QStringLiteral("»"), false),
                Botones::Aceptar, Icono::Informacion, NombreDocumento);
        // The focus is given back from the event loop, once the focus change now being handled has
        // finished; set at once, it could be overridden by that change. The field is also the
        // timer's context, so nothing runs if it has been destroyed by then.
        if (QWidget* f = bdCampo[size_t(c.indice)])
            QTimer::singleShot(0, f, [f] { f->setFocus(); });
        return;
    }
    fijarTextoCampo(c.indice, FormatearValor(*v, tipo));
}

// Settles the counter typed for a new document. A free number is kept. For one already taken the
// user chooses between seeing that document, which drops the one being added, and going back to
// the counter. On a stored document nothing happens.
void VentanaDocumento::salirContador()
{
    if (!estado_.EnAlta || textoCampo(kContador).isEmpty())
        return;
    // Shown with its five digits, as it is stored.
    fijarTextoCampo(kContador, textoCampo(kContador).trimmed().rightJustified(5, QLatin1Char('0')));
    const qint32 numero = UnirNumero(textoCampo(kSerie), textoCampo(kContador));
    // The existence of the row is all that matters, so the row callback is empty and the answer is
    // PrimeraFila's result.
    const bool existe = bd_.PrimeraFila(QStringLiteral("SELECT [Numero] FROM [") + textos_.texto(1)
                                            + QStringLiteral("] WHERE [Numero]=?"),
                                        {numero}, [](const dao::FilaLeida&) {});
    if (!existe)
        return; // the typed counter is the new document's
    // The document being added is dropped only when the user says so.
    const QString pregunta = QStringLiteral("Ya existe ") + textos_.texto(4) + textos_.texto(2)
                             + QStringLiteral(" con número ") + TextoNumeroDocumento(numero)
                             + QStringLiteral(".\n¿Desea mostrarlo? Se abandonará ") + textos_.texto(5)
                             + textos_.texto(2) + QStringLiteral(" que se está añadiendo.");
    if (!PreguntaSiNo(pregunta, NombreDocumento)) {
        if (QWidget* f = bdCampo[kContador])
            QTimer::singleShot(0, f, [f] { f->setFocus(); });
        return;
    }
    // Adding ends only after the Yes. If the search does not show the document, the window is
    // redrawn all the same, since its fields would otherwise still hold the one just given up.
    estado_.EnAlta = false;
    if (!buscarYMostrar(numero))
        MostrarDocumento();
}

// The order matters. ofrecerCodigo comes first because the name label read next tells whether the
// party exists; an empty name or kNoExiste empties the party's fields. Totals follow in both
// cases, as the discount and pricing terms may have changed, and the modified mark is judged last,
// on the final values.
void VentanaDocumento::salirCliente(const CampoDocumento& c, bool modificadoAntes)
{
    const int i = c.indice;
    ofrecerCodigo(c);
    const QString codigo = textoCampo(i);
    const QString nombre = etiNombre[size_t(i)] ? etiNombre[size_t(i)]->text() : QString();
    if (codigo.isEmpty() || nombre.isEmpty() || nombre == kNoExiste)
        vaciarCliente();
    else
        rellenarCliente(ConvertirTextoALong(codigo));
    CalcularTotalesVentana();
    deshacerMarcaSinCambios(modificadoAntes);
}

// Works in three stages: reads the party's row and what depends on it, shows the notices, then
// writes the fields. Keep new reads in the first stage, or a failure could leave the header half
// filled with one party's data and half with another's. A code without a row empties the fields as
// if there were no party.
void VentanaDocumento::rellenarCliente(qint32 cliente)
{
    // The columns of the party the header takes, read in one keyed row.
    const ParteDocumento& parte = d_.parte;
    const QStringList columnas = parte.columnas();
    // Brackets are needed because column names contain spaces, as in [Forma de Pago].
    QStringList entre;
    for (const QString& n : columnas)
        entre << QLatin1Char('[') + n + QLatin1Char(']');
    const QString sql = QStringLiteral("SELECT ") + entre.join(QStringLiteral(", ")) + QStringLiteral(" FROM [")
                        + parte.tabla + QStringLiteral("] WHERE [Codigo]=?");
    QVariantMap fila;
    const bool hallado = bd_.PrimeraFila(sql, {cliente}, [&fila, &columnas](const dao::FilaLeida& f) {
        // The SELECT lists the columns in the order of columnas, so position n names the value
        // read at n.
        for (int n = 0; n < f.FieldCount(); ++n)
            fila.insert(columnas.at(n), f.value(n));
    });
    if (!hallado) {
        vaciarCliente();
        return;
    }
    const auto texto = [&fila](const char* columna) { return FormatearValor(fila.value(QString::fromUtf8(columna))); };
    // The names and the commission the header takes from other tables, read
    // before anything is put: a read that fails stops the filling with the
    // header as it was.
    const CampoDocumento* representante = parte.representante ? campoDeTabla(kRepresentantes) : nullptr;
    const CampoDocumento* formaPago = campoDeTabla(QStringLiteral("Formas de Pago"));
    const qint32 codigoRepresentante = ConvertirTextoALong(texto("Representante"));
    const qint32 codigoFormaPago = ConvertirTextoALong(texto("Forma de Pago"));
    QString nombreRepresentante, nombreFormaPago;
    // Keeps its defaults when the party has no agent; ponerComision is then not called with it.
    ComisionRepresentante comision;
    if (representante) {
        if (etiNombre[size_t(representante->indice)])
            nombreRepresentante = nombreDeCodigo(*representante, codigoRepresentante);
        if (!texto("Representante").isEmpty())
            comision = leerComision(codigoRepresentante);
    }
    if (formaPago && etiNombre[size_t(formaPago->indice)])
        nombreFormaPago = nombreDeCodigo(*formaPago, codigoFormaPago);
    const CampoDocumento* campoParte = campoDeTabla(parte.tabla);
    const QString titulo = parte.titulo(campoParte ? textoCampo(campoParte->indice) : QString(),
                                        campoParte && etiNombre[size_t(campoParte->indice)]
                                            ? etiNombre[size_t(campoParte->indice)]->text()
                                            : QString());

    // The party's notice, and the risk warning when the company asks for it.
    if (const QString aviso = texto("Aviso"); !aviso.isEmpty())
        Mensaje(QStringLiteral("AVISO: ") + aviso, Botones::Aceptar, Icono::Informacion, titulo);
    if (AvisarRiesgo) {
        const double saldo = ConvertirTextoASingle(
            CalcularCampoCalculado(bd_, ajustes_, parte.tabla, cliente, QStringLiteral("Saldo Actual")));
        const double limite = fila.value(QStringLiteral("Riesgo")).toDouble();
        // A warning only: the filling goes on after it. A balance equal to the limit is not told,
        // so 1000 against 1000 passes and 1001 does not. An empty limit counts as 0, so a positive
        // balance warns.
        if (saldo > limite)
            Mensaje(parte.textoRiesgo(limite, saldo), Botones::Aceptar, Icono::Informacion, titulo);
    }
    if (parte.direccion)
        rellenarDireccion(fila);
    // Entry 1 stands for a stored "P"; any other value, empty included, selects entry 0.
    if (const CampoDocumento* portes = campoDeColumna(QStringLiteral("Tipo Portes")))
        fijarLista(portes->nombre, texto("Portes") == QLatin1String("P") ? 1 : 0);

    // The pricing terms of the lines entered from now on.
    fijarPreciosCliente(texto("Tarifa"), texto("Tabla Descuento"), texto("Impuestos"), cliente);
    if (const CampoDocumento* dto = campoDeColumna(QStringLiteral("Descuento PP")))
        fijarTextoCampo(dto->indice, FormatearValor(ConvertirTextoASingle(texto("Descuento PP")), 4));

    // The agent with the commission, and the payment method.
    if (representante) {
        fijarTextoCampo(representante->indice, texto("Representante"));
        if (etiNombre[size_t(representante->indice)])
            etiNombre[size_t(representante->indice)]->setText(nombreRepresentante);
        // A party without an agent empties the agent's code and name but leaves the commission as
        // it was, the same rule as in salirRepresentante.
        if (!textoCampo(representante->indice).isEmpty())
            ponerComision(comision);
    }
    if (formaPago) {
        fijarTextoCampo(formaPago->indice, texto("Forma de Pago"));
        if (etiNombre[size_t(formaPago->indice)])
            etiNombre[size_t(formaPago->indice)]->setText(nombreFormaPago);
    }
}

// The fallback is decided for each field alone, so a shipping town can appear with the main
// country when the shipping country is empty. Name and telephone have no shipping version here and
// come straight from the main data.
void VentanaDocumento::rellenarDireccion(const QVariantMap& fila)
{
    const auto texto = [&fila](const char* columna) { return FormatearValor(fila.value(QString::fromUtf8(columna))); };
    // The addressee: the shipping address field by field, the main one where it is empty.
    const auto poner = [this](const char* columna, const QString& valor) {
        if (const CampoDocumento* c = campoDeColumna(QString::fromUtf8(columna)); c && c->indice >= 0)
            fijarTextoCampo(c->indice, valor);
    };
    const auto envio = [&texto](const char* envio, const char* principal) {
        const QString v = texto(envio);
        return v.isEmpty() ? texto(principal) : v;
    };
    poner("Razon Social", texto("Razon Social"));
    poner("Domicilio", envio("Domicilio Envio", "Domicilio"));
    // The postal code goes through a number and back to five digits, so emptiness cannot be tested
    // as text: 00000 is what counts as no shipping code, and the main one is then taken.
    QString postal = FormatearValor(QVariant(ConvertirTextoALong(texto("Codigo Postal Envio"))), 99);
    if (postal == QLatin1String("00000"))
        postal = FormatearValor(QVariant(ConvertirTextoALong(texto("Codigo Postal"))), 99);
    poner("Codigo Postal", postal);
    poner("Poblacion", envio("Poblacion Envio", "Poblacion"));
    poner("Provincia", envio("Provincia Envio", "Provincia"));
    poner("Pais", envio("Pais Envio", "Pais"));
    poner("Telefono", texto("Telefono 1"));
}

VentanaDocumento::ComisionRepresentante VentanaDocumento::leerComision(qint32 representante)
{
    // An agent that does not exist earns no commission; its basis stays.
    ComisionRepresentante r;
    bd_.PrimeraFila(QStringLiteral("SELECT [Comision], [Aplicar Comision] FROM [Representantes] WHERE [Codigo]=?"),
                    {representante}, [&](const dao::FilaLeida& f) {
                        r.comision = f.value(0).toDouble();
                        r.aplicar = f.value(1).toString();
                    });
    return r;
}

// Reading and writing are separate so that rellenarCliente can read the commission before it
// touches the header; this form does both at once for an agent typed by hand.
void VentanaDocumento::ponerComision(qint32 representante)
{
    ponerComision(leerComision(representante));
}

// The percentage is written in any case, but the basis changes only when the value read is among
// the list's values. An unknown one, or the empty one of an agent without a row, leaves the
// selected entry alone.
void VentanaDocumento::ponerComision(const ComisionRepresentante& r)
{
    if (const CampoDocumento* c = campoDeColumna(QStringLiteral("Comision")))
        fijarTextoCampo(c->indice, FormatearValor(r.comision, 4));
    if (const CampoDocumento* c = campoDeColumna(QStringLiteral("Aplicar Comision"))) {
        const qsizetype entrada = c->valores.indexOf(r.aplicar);
        if (entrada >= 0)
            fijarLista(c->nombre, int(entrada));
    }
}

// Takes back what rellenarCliente put. The party's own code stays in its field, so the user still
// sees what was typed. Lists return to their first entry, the prompt payment discount to a
// formatted zero, and the commission to empty text.
void VentanaDocumento::vaciarCliente()
{
    for (const char* columna : {"Razon Social", "Domicilio", "Codigo Postal", "Poblacion", "Provincia", "Pais", "Telefono"})
        if (const CampoDocumento* c = campoDeColumna(QString::fromUtf8(columna)); c && c->indice >= 0)
            fijarTextoCampo(c->indice, QString());
    for (const char* columna : {"Aplicar Comision", "Tipo Portes"})
        if (const CampoDocumento* c = campoDeColumna(QString::fromUtf8(columna)))
            fijarLista(c->nombre, 0);
    vaciarPreciosCliente();
    if (const CampoDocumento* c = campoDeColumna(QStringLiteral("Descuento PP")))
        fijarTextoCampo(c->indice, FormatearValor(QVariant(0), 4));
    for (const QString& tabla : {kRepresentantes, QStringLiteral("Formas de Pago")})
        if (const CampoDocumento* c = campoDeTabla(tabla)) {
            fijarTextoCampo(c->indice, QString());
            if (etiNombre[size_t(c->indice)])
                etiNombre[size_t(c->indice)]->clear();
        }
    if (const CampoDocumento* c = campoDeColumna(QStringLiteral("Comision")))
        fijarTextoCampo(c->indice, QString());
}

// The commission comes from the agent's row, not from the party's. Typing the agent the document
// already had can leave all values as stored, hence the check of the modified mark at the end.
void VentanaDocumento::salirRepresentante(const CampoDocumento& c, bool modificadoAntes)
{
    const int i = c.indice;
    ofrecerCodigo(c);
    // An emptied agent field leaves the commission as it was.
    if (!textoCampo(i).isEmpty())
        ponerComision(ConvertirTextoALong(textoCampo(i)));
    deshacerMarcaSinCambios(modificadoAntes);
}

// Compares the header with the copy kept from the stored document, each control by what it shows
// and not by the raw value. Lines are not looked at, nor series and counter, so the answer speaks
// for the other header fields alone.
bool VentanaDocumento::cabeceraComoGuardada() const
{
    const int moneda = cabecera_.moneda();
    for (const CampoDocumento& c : d_.campos) {
        if (c.columna.isEmpty() || c.indice == kSerie || c.indice == kContador)
            continue;
        const QVariant ahora = cabecera_.valor(c.columna);
        const QVariant antes = cabeceraGuardada_.value(c.columna);
        switch (c.control) {
        case ControlCampo::Lista:
            // Compared by entry, so two different values that lead to the same entry count as
            // unchanged.
            if (EntradaDeValor(c, ahora) != EntradaDeValor(c, antes))
                return false;
            break;
        case ControlCampo::Casilla:
            // A box may be held as true or as a number: true, 1 and -1 are all ticked, while
            // false, 0 and null are not.
            if ((ahora.toBool() || ahora.toInt() != 0) != (antes.toBool() || antes.toInt() != 0))
                return false;
            break;
        default:
            // As the field shows them: a figure stored in single precision
            // and the same figure typed are one value.
            if (TextoValor(ahora, c.formato, moneda) != TextoValor(antes, c.formato, moneda))
                return false;
            break;
        }
    }
    return true;
}

// To be called after the fill and the totals. A mark set before the fill is kept, because it may
// come from edited lines, which cabeceraComoGuardada does not compare. The comparison stands last
// in the test, so it runs only when the cheaper conditions leave the question open.
void VentanaDocumento::deshacerMarcaSinCambios(bool modificadoAntes)
{
    // Filling fields from the master records marks the shown document
    // modified; when the fill left every value as stored, it is not.
    if (estado_.EnAlta || modificadoAntes || !estado_.Modificado || !cabeceraComoGuardada())
        return;
    estado_.Modificado = false;
    HabilitarBotonesBarra(toolFichero, 2, false);
}

} // namespace brv

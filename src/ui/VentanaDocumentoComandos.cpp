// The document window's commands on whole documents: saving (the checks,
// then one transaction), adding, deleting (one transaction), refreshing,
// searching, printing, conversion and re-pricing, with the rights and the
// invoiced delivery note's guard. See ui/VentanaDocumento.h.

#include "ui/VentanaDocumento.h"

#include "ui/EditorCeldaRejilla.h"
#include "ui/SinRepintar.h"
#include "ui/frmBuscar.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/ModNumeracion.h"
#include "core/ModUsuarios.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AyudasFormulario.h"
#include "platform/settings/Configuracion.h"
#include "printing/ImprimirDocumento.h"
#include "printing/modConversion.h"
#include "printing/modImportes.h"
#include "printing/modLineasAlbaran.h"
#include "printing/modRecibosFormaPago.h"
#include "schema/ClasesDocumento.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace brv {

namespace {

// Builds the starting set of pickers. The lambdas answer with an empty optional when nothing was
// chosen, and callers take that as a cancelled choice. The price list and size and colour ones
// only tell that their list is not available; each member can be replaced through
// SelectoresVentanaDocumento.
SelectoresDocumento SelectoresPorDefecto()
{
    SelectoresDocumento s;
    s.articulos = BuscarVariosArticulos;
    s.tarifa = [](QWidget*, int, const QString&, qint32, bool) -> std::optional<QString> {
        Mensaje(QStringLiteral("La lista de precios y descuentos del artículo no está disponible."), Botones::Aceptar,
                Icono::Informacion);
        return std::nullopt;
    };
    s.tallaColor = [](QWidget*, const QString&) -> std::optional<std::pair<QString, QString>> {
        Mensaje(QStringLiteral("La lista de tallas y colores del artículo no está disponible."), Botones::Aceptar,
                Icono::Informacion);
        return std::nullopt;
    };
    s.documento = [](QWidget* padre, const QString& tabla, const QString& campo1,
                     const QString& campo2) -> std::optional<QString> {
        // The search form is modal and lives on the stack, so its result has to be copied out
        // before the lambda returns. Eleccion tells a real choice from a closed form.
        frmBuscar d(padre);
        d.tabla = tabla;
        d.Campo1 = campo1;
        d.Campo2 = campo2;
        d.Actualiza = false;
        d.exec();
        if (!d.Eleccion)
            return std::nullopt;
        return d.Resultado1;
    };
    return s;
}

// A date value of the header as stored: the typed text read as a date
// (the empty text is the zero date), a stored value as it is.
QVariant FechaGuardada(const QVariant& v)
{
    // A missing date becomes the zero date at midnight, so the date column is not written as null.
    if (v.isNull() || !v.isValid())
        return QDateTime(FechaCero(), QTime(0, 0));
    // The header holds text once a date has been typed and the stored type until then, so both
    // forms arrive here. Converting the text may throw, and the callers provide for that.
    if (v.typeId() == QMetaType::QString)
        return ConvertirTextoAFecha(v.toString());
    return v;
}

// The caption of a field without its colon, for a message.
QString NombreCampo(const CampoDocumento& c)
{
    // The mnemonic mark goes too: "&Gastos:" is told as "Gastos". A field without a caption is
    // named by its column, so the message still says which one is meant.
    QString t = c.etiqueta;
    t.remove(QLatin1Char('&'));
    if (t.endsWith(QLatin1Char(':')))
        t.chop(1);
    return t.isEmpty() ? c.columna : t;
}

AccionEscritura AccionDe(bool nuevo) { return nuevo ? AccionEscritura::Creada : AccionEscritura::Modificacion; }

// A document whose receipts or payments a cash closing counted is not
// deleted: told, naming the closing, before anything is asked. A read that
// fails is shown and stops the deletion too.
bool RecibosContadosEnCierre(dao::Database& bd, const QString& clase, qint32 numero)
{
    try {
        // True means that the deletion must stop and the user has already been told why; an empty
        // optional is the one answer that lets it go on.
        const std::optional<qint32> cierre = CierreDeRecibosDocumento(bd, clase, numero);
        if (!cierre)
            return false;
        Mensaje(TextoRecibosEnCierre(clase, numero, *cierre), Botones::Aceptar, Icono::Informacion, clase);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    return true;
}

} // namespace

// Made on the first call and kept until the program ends. It is returned by reference and shared
// by the document windows, so replacing a picker changes it for all of them.
SelectoresDocumento& SelectoresVentanaDocumento()
{
    static SelectoresDocumento s = SelectoresPorDefecto();
    return s;
}

bool VentanaDocumento::tienePermiso(const QString& codigo) { return ComprobarPermiso(UsuarioActual, codigo); }

// tienePermiso asks silently; this form also shows the refusal, so a caller just returns on false
// and adds no message of its own.
bool VentanaDocumento::permitido(const QString& codigo)
{
    if (tienePermiso(codigo))
        return true;
    Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
    return false;
}

// A kind of document without the Facturado field, or without a box for it, counts as not ticked.
bool VentanaDocumento::casillaFacturadoMarcada() const
{
    const CampoDocumento* c = campoDeColumna(QStringLiteral("Facturado"));
    const QCheckBox* ch = c ? casilla(c->nombre) : nullptr;
    return ch && ch->isChecked();
}

// Taken from the stored copy of the header and not from the series and counter fields, so
// deleting, converting and the guards act on the document as it was read, whatever those fields
// show. Without a stored header it gives 0.
qint32 VentanaDocumento::numeroGuardado() const
{
    return cabeceraGuardada_.value(textos_.texto(10)).toInt();
}

// True means stop, with the reason already shown. Kinds that are not invoiceable delivery notes
// pass at once. With segunCasilla the state of the invoiced box is handed to the check as well;
// without it the check receives no box state.
bool VentanaDocumento::albaranRechazado(const QString& mensaje, bool segunCasilla)
{
    if (!d_.albaranFacturable)
        return false;
    try {
        const QString motivo =
            MotivoAlbaranFacturado(bd_, NombreDocumento, numeroGuardado(),
                                   segunCasilla ? std::optional<bool>(casillaFacturadoMarcada()) : std::nullopt, mensaje);
        if (motivo.isEmpty())
            return false;
        Mensaje(motivo, Botones::Aceptar, Icono::Informacion, NombreDocumento);
    } catch (const std::exception& e) {
        // A note whose invoices cannot be read is not taken for free.
        MostrarError(e);
    }
    return true;
}

// Goes back to the bookmarked document and redraws it. A bookmark that can no longer be set is
// told, and the window is then drawn from wherever the cursor stands.
void VentanaDocumento::mostrarGuardado()
{
    if (estado_.HayRegistros && !marcador_.isEmpty()) {
        try {
            RecordsetCabecera.setBookmark(marcador_);
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    }
    MostrarDocumento();
}

// Returns true when the user chose to stay with the edits, so callers write "if
// (preguntarYVolver()) return;". On false the window shows stored data and the command may go on.
bool VentanaDocumento::preguntarYVolver()
{
    // Read before the question, since saving or discarding clears the pending state and nothing
    // would tell afterwards that a redraw is due.
    const bool pendiente = estado_.pendiente();
    if (PreguntarGuardarCambios())
        return true;
    // After a No the edits are gone: the window shows what is stored.
    if (pendiente)
        mostrarGuardado();
    return false;
}

// ------------------------------------------------------------------ saving

bool VentanaDocumento::GuardarDocumento()
{
    if (!cargada_)
        return false;
    // Reported as success, so a caller that saves before going on is not stopped by an unchanged
    // document.
    if (!estado_.pendiente())
        return true; // nothing to save
    const bool nuevo = estado_.EnAlta;
    const QString titulo = NombreDocumento;
    // ComprobarCampoObligatorio returns true when the field is missing. The counter is checked
    // under the caption of the series, and only for a new document, because a stored one is
    // written under the number it was read with.
    if (nuevo && ComprobarCampoObligatorio(bdCampo[kContador], etiCampo[kSerie], titulo))
        return false;
    if (ComprobarCampoObligatorio(bdCampo[kFecha], etiCampo[kFecha], titulo))
        return false;
    if (const CampoDocumento* parte = campoDeTabla(d_.parte.tabla);
        parte && ComprobarCampoObligatorio(bdCampo[size_t(parte->indice)], etiCampo[size_t(parte->indice)], titulo))
        return false;
    // The right to modify and the invoiced note's guard concern stored documents; the right to add
    // was already asked in NuevoDocumento.
    if (!nuevo) {
        if (!permitido(d_.derechos.modificar))
            return false;
        if (albaranRechazado(TextoAlbaranFacturado(NombreDocumento, RechazoAlbaran::Modificar)))
            return false;
    }
    const std::optional<qint32> numero = EscribirDocumento();
    if (!numero)
        return false;
    estado_.HayRegistros = true;
    // The document is stored by now, so the pending state is cleared before the cursor is moved. A
    // failure while finding the row is then told without leaving the window as if the document had
    // still to be written.
    estado_.EnAlta = estado_.Modificado = false;
    try {
        // The document just stored is the one shown.
        if (!BuscarEnCursor(RecordsetCabecera, *numero, {})) {
            // The open cursor may date from before the save and lack a new document's row; it is
            // opened again and searched once more.
            abrirCabecera();
            BuscarEnCursor(RecordsetCabecera, *numero, {});
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    MostrarDocumento();
    return true;
}

// Works out the instalments from what the header shows at the moment, saved or not. The total is
// converted to the main currency first, and the decimals handed over are that currency's, so the
// amounts and their rounding belong together.
RecibosFormaPago VentanaDocumento::PlazosDeLaCabecera(const QString& tablaTitular)
{
    PeticionRecibosFormaPago p;
    p.formaPago = ConvertirTextoALong(textoCampo(8));
    p.cliente = ConvertirTextoALong(textoCampo(4));
    p.tablaTitular = tablaTitular;
    p.fecha = ConvertirTextoAFecha(textoCampo(kFecha)).date();
    p.total = EnMonedaPrincipal(ajustes(), totales().imp_total, cabecera().moneda()).valor;
    p.decimales = ajustes().decimalesMoneda(ajustes().MonedaPrincipal);
    return GenerarRecibosFormaPago(bd_, p);
}

void VentanaDocumento::ConfirmarEditorAbierto()
{
    if (editorLineas && editorLineas->Abierto())
        editorLineas->Confirmar(gridArticulos->currentIndex());
}

// Works in two stages: the figures are checked and the document gathered in memory, and only then
// is the database written. A bad figure therefore stops the save before any transaction begins. An
// empty result means the user has been told; GuardarDocumento then leaves the pending state as it
// is.
std::optional<qint32> VentanaDocumento::EscribirDocumento()
{
    SinRepintar sinRepintar(gridArticulos);
    // What is typed in the open editor goes into its cell first.
    ConfirmarEditorAbierto();
    DocumentoAEscribir documento;
    try {
        comprobarCifras();
        documento = documentoAEscribir();
    } catch (const ErrorNumerado& e) {
        // The specific handlers stand before std::exception: they show a plain message under the
        // document's title, while the general one goes through MostrarError.
        Mensaje(e.descripcion(), Botones::Aceptar, Icono::Informacion, NombreDocumento);
        return std::nullopt;
    } catch (const std::exception& e) {
        MostrarError(e);
        return std::nullopt;
    }
    try {
        const qint32 numero = EscribirDocumentoEnBase(bd_, documento, opcionesEscritura());
        ActualizarFilaListaDocumentos(documento.nuevo, numero);
        return numero;
    } catch (const NumeroDocumentoOcupado& e) {
        Mensaje(e.descripcion(), Botones::Aceptar, Icono::Informacion, NombreDocumento);
        // The window stays adding: the next counter of the series is offered.
        proponerContador();
        if (QWidget* f = bdCampo[kContador])
            f->setFocus();
    } catch (const EscrituraRechazada& e) {
        Mensaje(e.descripcion(), Botones::Aceptar, Icono::Informacion, NombreDocumento);
    } catch (const DatoNoValido& e) {
        Mensaje(e.descripcion(), Botones::Aceptar, Icono::Informacion, NombreDocumento);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    return std::nullopt;
}

// Throws at the first figure out of bounds, header before lines, so the user gets one message at a
// time. Only text controls with a figure format are tested; codes, dates and plain text fall
// through with no class set.
void VentanaDocumento::comprobarCifras() const
{
    for (const CampoDocumento& c : d_.campos) {
        if (c.control != ControlCampo::Texto)
            continue;
        std::optional<ClaseCifra> clase;
        switch (c.formato) {
        case FormatoCampo::Moneda: clase = ClaseCifra::Importe; break;
        case FormatoCampo::Cantidad: clase = ClaseCifra::Cantidad; break;
        case FormatoCampo::Descuento:
        case FormatoCampo::Plano: clase = ClaseCifra::Porcentaje; break;
        default: break;
        }
        if (clase)
            ExigirCifra(cabecera_.valor(c.columna).toDouble(), *clase,
                        QStringLiteral("El campo «") + NombreCampo(c) + QStringLiteral("»"), false);
    }
    int linea = 0;
    for (int f = 0; f < lineas_.rowCount(); ++f) {
        if (!lineas_.filaGuardada(f))
            continue;
        ++linea;
        for (int c = 0; c < lineas_.columnCount(); ++c) {
            const PapelColumna papel = papelDe(c);
            const ReglaColumnaLinea regla = ReglaColumnaDocumento(papel);
            if (regla.cifra && !CifraValida(lineas_.valor(f, c).toDouble(), regla.clase))
                throw DatoNoValido(TextoCifraLineaNoValida(papel, linea));
        }
    }
}

// Builds the header's column and value pairs for the writer, each value in the type its format
// calls for. A column bound to several fields is written once, from the first of them in
// d_.campos; hechas keeps that count and starts with the number's column so that it is left out.
ValoresFila VentanaDocumento::valoresCabecera(bool nuevo) const
{
    ValoresFila r;
    QStringList hechas{textos_.texto(10)}; // the number is written apart
    for (const CampoDocumento& c : d_.campos) {
        if (c.columna.isEmpty() || hechas.contains(c.columna))
            continue;
        hechas << c.columna;
        const QVariant v = cabecera_.valor(c.columna);
        QVariant guardado;
        switch (c.control) {
        case ControlCampo::Lista: {
            // The entry shown is the value stored.
            const QComboBox* cb = lista(c.nombre);
            // A combo with nothing selected gives -1, which is raised to 0, so the first value is
            // stored; a list without a control stores that value too.
            guardado = c.valores.value(cb ? std::max(0, cb->currentIndex()) : 0);
            break;
        }
        case ControlCampo::Casilla: {
            const QCheckBox* ch = casilla(c.nombre);
            // Without a box on the window the value held in the header is kept, with any nonzero
            // number read as ticked.
            guardado = ch ? ch->isChecked() : (v.toBool() || v.toInt() != 0);
            break;
        }
        case ControlCampo::Texto:
        case ControlCampo::Memo:
            switch (c.formato) {
            case FormatoCampo::Fecha: guardado = FechaGuardada(v); break;
            case FormatoCampo::Codigo:
            // Codes are stored as 32-bit integers; an empty field converts to 0.
            case FormatoCampo::CincoDigitos: guardado = qint32(v.toLongLong()); break;
            case FormatoCampo::Cantidad:
            case FormatoCampo::Descuento:
            case FormatoCampo::Moneda:
            case FormatoCampo::Plano: guardado = v.toDouble(); break;
            case FormatoCampo::Texto: guardado = v.isNull() ? QString() : v.toString(); break;
            }
            break;
        }
        r.append({c.columna, guardado});
    }
    // Only a new document takes the main currency; a stored one keeps its own.
    if (nuevo)
        r.append({QStringLiteral("Moneda"), MonedaPrincipal});
    return r;
}

// Gives one set of values for each row to store, in the grid's order. It applies the same
// filaGuardada test as comprobarCifras, so the rows checked and the rows written are the same.
std::vector<ValoresFila> VentanaDocumento::valoresLineas() const
{
    std::vector<ValoresFila> r;
    const std::vector<ColumnaLinea>& columnas = lineas_.columnas();
    const int cArticulo = lineas_.columnaDe(PapelColumna::Articulo);
    for (int f = 0; f < lineas_.rowCount(); ++f) {
        // A blank row is no line, nor is a delivery note's line shown under
        // its reference: neither is stored.
        if (!lineas_.filaGuardada(f))
            continue;
        ValoresFila fila;
        if (lineas_.claseFila(f) == ClaseFilaLinea::Referencia) {
            // A reference stores its article alone, as it was written.
            fila.append({columnas[size_t(cArticulo)].columna, lineas_.valor(f, cArticulo).toString()});
            r.push_back(std::move(fila));
            continue;
        }
        for (size_t c = 0; c < columnas.size(); ++c) {
            // A column with no name in the database is there for display and has nothing to store.
            if (columnas[c].columna.isEmpty())
                continue;
            const QVariant v = lineas_.valor(f, int(c));
            // Empty cells are given a value of their column's kind: an empty string for text and 0
            // for the rest, so no null is passed to the writer.
            if (columnas[c].formato == FormatoCampo::Texto)
                fila.append({columnas[c].columna, v.isNull() ? QString() : v.toString()});
            else
                fila.append({columnas[c].columna, v.toDouble()});
        }
        r.push_back(std::move(fila));
    }
    return r;
}

DocumentoAEscribir VentanaDocumento::documentoAEscribir() const
{
    DocumentoAEscribir d;
    d.clase = NombreDocumento;
    d.nuevo = estado_.EnAlta;
    // A new document takes its number from the two fields; a stored one keeps the number it was
    // read with.
    d.numero = d.nuevo ? UnirNumero(textoCampo(kSerie), textoCampo(kContador)) : numeroGuardado();
    // True while the counter is still the text proponerContador offered. If the user types
    // another, or if proposing failed and left contadorPropuesto_ empty, the number counts as the
    // user's own.
    d.numeroPropuesto = d.nuevo && !contadorPropuesto_.isEmpty() && textoCampo(kContador) == contadorPropuesto_;
    d.cabecera = valoresCabecera(d.nuevo);
    d.lineas = valoresLineas();
    return d;
}

// Shared by saving and deleting. The kind's options are copied first, so what is set here for one
// operation does not remain in d_. For kinds that are not invoiceable notes, casillaFacturado
// keeps the value of the kind's options.
OpcionesEscrituraDocumento VentanaDocumento::opcionesEscritura()
{
    OpcionesEscrituraDocumento op = d_.escritura;
    op.decimalesCantidad = ajustes_.NumDecimalesCantidades;
    // The kind's writer refuses an invoiced note inside the transaction (an
    // invoice written by another workstation meanwhile is not missed); the
    // window adds its box, whose unticking is the user's way out.
    if (d_.albaranFacturable)
        op.casillaFacturado = casillaFacturadoMarcada();
    return op;
}

// Keeps the list page in step with a save without reading it again. Values are built in the order
// of d_.columnasLista, one for each column, because the row is handed over by position. A list not
// loaded yet has nothing to update, and a stored document absent from it is not added.
void VentanaDocumento::ActualizarFilaListaDocumentos(bool nueva, qint32 numero)
{
    if (!listaCargada_)
        return;
    QVariantList valores;
    for (const ColumnaFichero& col : d_.columnasLista) {
        if (col.campo == textos_.texto(10)) {
            valores << numero;
            continue;
        }
        const CampoDocumento* c = campoDeColumna(col.campo);
        const QVariant v = col.campo.isEmpty() ? QVariant() : cabecera_.valor(col.campo);
        if (!col.campoUnido.isEmpty()) {
            valores << ModeloListaFichero::TextoUnido(v, cabecera_.valor(col.campoUnido));
        } else if (!col.tablaNombre.isEmpty()) {
            const QLabel* etiqueta = c && c->indice >= 0 ? etiNombre[size_t(c->indice)] : nullptr;
            const QString nombre = etiqueta ? etiqueta->text() : QString();
            // The last argument is false when the label reads kNoExiste, so that text is not taken
            // for a real name.
            valores << ModeloListaFichero::TextoCodigoNombre(qint32(v.toLongLong()), nombre, nombre != kNoExiste);
        } else if (c && c->formato == FormatoCampo::Fecha) {
            try {
                valores << FechaGuardada(v);
            } catch (const std::exception&) {
                // A date text that cannot be converted goes to the list as it stands, so it does
                // not stop the rest of the row.
                valores << v;
            }
        } else {
            valores << v;
        }
    }
    if (nueva) {
        lista_.anadirFila(numero, valores);
    } else {
        const int fila = lista_.filaDeClave(numero);
        // A negative row means that the document is not in the list.
        if (fila >= 0)
            lista_.reemplazarFila(fila, numero, valores);
    }
}

// ------------------------------------------------------------------ new, delete, refresh, search

void VentanaDocumento::proponerContador()
{
    // Offers the next free counter of the series now in its field. Called for a new document, when
    // its series changes, and when the writer finds the number already taken.
    const qint32 serie = ConvertirTextoALong(textoCampo(kSerie));
    // While cargando_ is above zero, alSalirCampo and alMarcarCasilla ignore what happens to the
    // controls. It is a count and not a flag, so a filling inside another does not end the outer
    // one; both exits below lower it once.
    ++cargando_;
    try {
        contadorPropuesto_ = SiguienteNumeroSerie(bd_, textos_.texto(1), 0, serie);
        fijarTextoCampo(kContador, contadorPropuesto_);
    } catch (const std::exception& e) {
        --cargando_;
        // With no proposal held, documentoAEscribir treats whatever is typed as the user's own
        // number.
        contadorPropuesto_.clear();
        MostrarError(e);
        return;
    }
    --cargando_;
    // The header holds one joined number while the window shows two fields, so it has to be set
    // again after either of them changes.
    cabecera_.fijar(textos_.texto(10), UnirNumero(textoCampo(kSerie), textoCampo(kContador)));
}

void VentanaDocumento::NuevoDocumento()
{
    if (!cargada_ || estado_.EnAlta)
        return;
    // The kind's one series; else the series of the document shown, else
    // the default one, else the year's two digits.
    QString serie = d_.serieFija.isEmpty() ? textoCampo(kSerie) : d_.serieFija;
    // The fallbacks run from the shown series to the setting and then to the year: in 2031 with
    // neither, the series is 31. A one-digit series such as 7 is padded to 07. All this is settled
    // before LimpiarVentana empties the field it starts from.
    if (serie.isEmpty())
        serie = LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("SerieDefecto")).trimmed();
    if (serie.isEmpty())
        serie = QString::number(Hoy().year()).right(2);
    else if (serie.size() < 2)
        serie = serie.rightJustified(2, QLatin1Char('0'));
    // Asked before the question about pending changes, so a user without the right is not made to
    // save or discard for nothing.
    if (!permitido(d_.derechos.anadir))
        return;
    if (PreguntarGuardarCambios())
        return;
    try {
        // The lock of an issued document is the document's: a new one is
        // typed into.
        fijarSoloLectura(QString());
        if (!estado_.HayRegistros)
            habilita_todo();
        LimpiarVentana();
        ++cargando_;
        fijarTextoCampo(kSerie, serie);
        // The date is put twice: as text in the field here, and below as a date value in
        // cabecera_, which is what gets stored.
        fijarTextoCampo(kFecha, FormatearValor(QVariant(Hoy())));
        // The starting values are put in cabecera_ directly, because a box's handler stores
        // nothing while cargando_ is raised. Lists take their first value and boxes start
        // unticked.
        for (const CampoDocumento& c : d_.campos)
            if (c.control == ControlCampo::Lista)
                cabecera_.fijar(c.columna, c.valores.value(0));
            else if (c.control == ControlCampo::Casilla)
                cabecera_.fijar(c.columna, false);
        cabecera_.fijar(QStringLiteral("Fecha"), Hoy().startOfDay());
        cabecera_.fijar(QStringLiteral("Moneda"), MonedaPrincipal);
        // A document priced for its own party has none yet.
        if (d_.preciosDelCliente)
            vaciarPreciosCliente();
        --cargando_;
        estado_.EnAlta = true;
        // Cleared after the starting values are in, so that they do not count as edits of the
        // user; EnAlta alone says that a document is being added.
        estado_.Modificado = false;
        for (int i : {kSerie, kContador})
            if (bdCampo[size_t(i)])
                bdCampo[size_t(i)]->setEnabled(true);
        HabilitarBotonesBarra(toolFichero, 2, true);
        proponerContador();
        mostrarMonedaDocumento();
        if (texTarifa)
            texTarifa->setText(QStringLiteral("1"));
        tabFichero->setCurrentIndex(0);
        if (QWidget* f = bdCampo[kContador])
            f->setFocus();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// The checks run from right to record: permission, invoiced note, receipts counted in a cash
// closing, and then the two confirmations. The user is thus not asked to confirm a deletion
// already known to be refused. Nothing is removed from the list or the cursor until the database
// has accepted it.
void VentanaDocumento::EliminarDocumento()
{
    if (!cargada_)
        return;
    SinRepintar sinRepintar(gridArticulos);
    if (estado_.EnAlta || !estado_.HayRegistros)
        return;
    if (!permitido(d_.derechos.eliminar))
        return;
    if (albaranRechazado(TextoAlbaranFacturado(NombreDocumento, RechazoAlbaran::Eliminar)))
        return;
    if (RecibosContadosEnCierre(bd_, NombreDocumento, numeroGuardado()))
        return;
    const QString pregunta = QStringLiteral("Confirma la eliminación  ") + textos_.texto(3) + textos_.texto(2)
                             + QStringLiteral("\n nº ") + textoCampo(kSerie) + textoCampo(kContador)
                             + QStringLiteral(" de fecha ") + textoCampo(kFecha);
    if (Mensaje(pregunta, Botones::SiNo, Icono::Pregunta, NombreDocumento) != Respuesta::Si)
        return;
    if (!confirmarEliminacion())
        return;
    const qint32 numero = numeroGuardado();
    try {
        // The writer can still refuse after the questions were answered, which is why its own
        // exceptions are told here and the document stays on screen.
        EliminarDocumentoDeBase(bd_, NombreDocumento, numero, opcionesEscritura());
    } catch (const EscrituraRechazada& e) {
        Mensaje(e.descripcion(), Botones::Aceptar, Icono::Informacion, NombreDocumento);
        return;
    } catch (const RecibosEnCierre& e) {
        // A closing that counted one while the questions were asked.
        Mensaje(e.descripcion(), Botones::Aceptar, Icono::Informacion, NombreDocumento);
        return;
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    if (listaCargada_)
        lista_.quitarFila(lista_.filaDeClave(numero));
    // The document before the deleted one, or the first when it was the first.
    try {
        // Opened again so that the deleted row is gone and HayRegistros tells whether any document
        // is left; without one there is nowhere to move.
        abrirCabecera();
        if (estado_.HayRegistros) {
            // With 5, 8 and 9 stored, deleting 8 moves to 5. Deleting 5 finds nothing lower, so
            // the cursor goes to the first one left, 8.
            RecordsetCabecera.Seek(QStringLiteral("<"), numero);
            if (RecordsetCabecera.NoMatch())
                IrAlExtremo(RecordsetCabecera, true);
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    MostrarDocumento();
}

// Reads the documents again and stays as near as possible to the one shown. Pending edits are
// dealt with first, because the redraw replaces them.
void VentanaDocumento::RefrescarDocumento()
{
    if (!cargada_)
        return;
    if (PreguntarGuardarCambios())
        return;
    // Taken from the fields before the cursor is reopened, which loses the position.
    const qint32 numero = UnirNumero(textoCampo(kSerie), textoCampo(kContador));
    try {
        abrirCabecera();
    } catch (const std::exception& e) {
        RestablecerPuntero();
        MostrarError(e);
        // Without its cursor the window has nothing to show or move through, so it closes after
        // telling the error.
        close();
        return;
    }
    try {
        if (estado_.HayRegistros) {
            // Lands on the same document, or on the next higher number when it no longer exists:
            // with 8 gone from 5, 8 and 9, the window shows 9.
            RecordsetCabecera.Seek(QStringLiteral(">="), numero);
            if (RecordsetCabecera.NoMatch())
                IrAlExtremo(RecordsetCabecera, true);
        }
    } catch (const std::exception&) {
        // The document shown is the one the cursor stands on.
    }
    MostrarDocumento();
}

// Lets the user pick a stored document by the first two columns of its table. It goes through the
// replaceable picker; an empty answer leaves the window as it was.
void VentanaDocumento::BuscarDocumento()
{
    if (!cargada_)
        return;
    if (preguntarYVolver())
        return;
    try {
        const dao::TableDef def = bd_.TableDefinition(textos_.texto(1));
        // The picker needs two columns to show, so a table with fewer offers no search.
        if (def.Fields.size() < 2)
            return;
        const std::optional<QString> elegido =
            SelectoresVentanaDocumento().documento(this, textos_.texto(1), def.Fields[0].Name, def.Fields[1].Name);
        if (elegido)
            buscarYMostrar(ConvertirTextoALong(*elegido));
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// ------------------------------------------------------------------ print, convert, re-price

bool VentanaDocumento::documentoParaEntregar()
{
    // Tells whether a stored document is ready to be printed or labelled. One still being added is
    // refused with a message instead of being offered for saving.
    if (estado_.EnAlta) {
        const QString nombre = textos_.texto(2);
        Mensaje(QStringLiteral("No existe ningun ") + nombre + QStringLiteral(" activa.\nDebe de guardar la ") + nombre
                    + QStringLiteral(" que se está creando."),
                Botones::Aceptar, Icono::Informacion, NombreDocumento);
        return false;
    }
    // The question comes first because saving or going back can change the state; HayRegistros is
    // read after it.
    return !preguntarYVolver() && estado_.HayRegistros;
}

void VentanaDocumento::ImprimirDocumentoVentana(const QString& formato)
{
    // The order keeps the question about unsaved changes for last, so it is not put when there is
    // no format to print with.
    if (!cargada_ || formato.isEmpty() || !documentoParaEntregar())
        return;
    PeticionImpresionDocumento p;
    p.tabla = textos_.texto(1);
    p.CodigoFormato = ExtraerCodigo(formato);
    // The record is named by series and counter joined as text: 07 and 00042 give 0700042, with
    // the leading zeros kept.
    p.CodigoRegistro = textoCampo(kSerie) + textoCampo(kContador);
    p.etiFormato2 = formato;
    try {
        ImprimirDocumento(p);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Prints one instalment of the document, named by efecto, with a format of the table given.
// Failures on the way are told here and nothing is returned to the caller.
void VentanaDocumento::ImprimirEfectoDocumento(const QString& tabla, const QString& efecto)
{
    if (!cargada_ || tabla.isEmpty() || efecto.isEmpty())
        return;
    qint32 codigo = 0;
    QString formato;
    try {
        // Several formats may exist for the table; the order by code makes the lowest one the
        // choice. It is read before the question about pending changes, so nobody is asked to save
        // when nothing can be printed.
        bd_.PrimeraFila(QStringLiteral("SELECT [Codigo], [Descripcion] FROM [Formatos Impresion Documentos] "
                                       "WHERE [Fichero]=? ORDER BY [Codigo]"),
                        {tabla}, [&](const dao::FilaLeida& f) {
                            codigo = f.value(0).toInt();
                            // Code and description are joined in the form "3 - Name", and the text
                            // also serves below as the sign that a format was found.
                            formato = FormatearValor(f.value(0)) + QStringLiteral(" - ") + FormatearValor(f.value(1));
                        });
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    if (formato.isEmpty())
        return; // no print format of the instalments: nothing to print with
    const QString nombre = textos_.texto(2);
    if (estado_.EnAlta) {
        Mensaje(QStringLiteral("No existe ninguna ") + nombre + QStringLiteral(" activa.\nDebe de guardar la ") + nombre
                    + QStringLiteral(" que se está creando."),
                Botones::Aceptar, Icono::Informacion, NombreDocumento);
        return;
    }
    if (preguntarYVolver())
        return;
    PeticionImpresionDocumento p;
    p.tabla = tabla;
    p.CodigoFormato = codigo;
    p.CodigoRegistro = efecto;
    p.etiFormato2 = formato;
    try {
        ImprimirDocumento(p);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void VentanaDocumento::ImprimirEtiquetas()
{
    if (!cargada_ || !documentoParaEntregar())
        return;
    // The label window prints the labels of the stored document's articles.
    AperturaVentana a;
    a.tabla = QStringLiteral("Articulos");
    a.NombreDocumento = NombreDocumento;
    a.NumeroDocumento = textoCampo(kSerie) + textoCampo(kContador);
    try {
        // Opened by its registered name, so this code needs no knowledge of the label window's
        // class; what it has to know travels in the AperturaVentana.
        AbrirVentanaRegistrada(QStringLiteral("frmEtiquetas"), a);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Shared by conversion and re-pricing, which both need a stored document and refuse one that is
// still being added.
void VentanaDocumento::avisarSinGuardar()
{
    const QString nombre = textos_.texto(2);
    Mensaje(QStringLiteral("No existe ningún ") + nombre + QStringLiteral(" activo. Debe de guardar el ") + nombre
                + QStringLiteral(" que se está añadiendo."),
            Botones::Aceptar, Icono::Informacion, NombreDocumento);
}

// Converts the stored document into one of the class chosen in comConvertir and then shows the
// source again, not the new document. The refusals come before a number is asked for the target.
void VentanaDocumento::btnConvertir_Click()
{
    if (!cargada_)
        return;
    if (estado_.EnAlta) {
        avisarSinGuardar();
        return;
    }
    if (!estado_.HayRegistros || !comConvertir || comConvertir->currentIndex() < 0)
        return;
    // The stored document is converted: unsaved edits are offered for saving first.
    if (preguntarYVolver())
        return;
    const QString destino = comConvertir->currentText();
    // Invoicing an invoiced note again is refused; a note named by an
    // invoice goes into no other invoice or note either.
    if (albaranRechazado(TextoAlbaranFacturado(NombreDocumento, RechazoAlbaran::Facturar),
                         destino == ClaseFacturaDelLado(NombreDocumento)))
        return;
    try {
        // The source is named by its stored number, read after the pending edits were settled, and
        // the target's number is obtained from its own header table.
        const qint32 origen = numeroGuardado();
        const qint32 nuevo = ConvertirTextoALong(SiguienteNumeroDocumento(bd_, CabeceraDocumento(destino), 0));
        ConvertirDocumento(NombreDocumento, origen, destino, nuevo);
        // Lets waiting events, repaints among them, be handled before the source is looked up
        // again.
        QApplication::processEvents();
        // The stored source, with whatever the conversion marked on it.
        if (!buscarYMostrar(origen))
            MostrarDocumento();
        QApplication::processEvents();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Puts the prices of the chosen tariff on the lines shown. The new prices stay in the window as
// unsaved edits: alCambiar marks the document, and the user still has to save it. Quantities and
// discounts are not touched here.
void VentanaDocumento::btnTarifa_Click()
{
    if (!cargada_)
        return;
    // Without the tariff box the value is 0, which the range test below refuses.
    const int tarifa = texTarifa ? ConvertirTextoAInteger(texTarifa->text()) : 0;
    if (tarifa < 1 || tarifa > 9) {
        Mensaje(QStringLiteral("La tarifa ha de estar entre 1 y 9."), Botones::Aceptar, Icono::Informacion,
                NombreDocumento);
        return;
    }
    if (estado_.EnAlta) {
        avisarSinGuardar();
        return;
    }
    if (!estado_.HayRegistros)
        return;
    // The current cell is remembered so that the user is back on it when the loop and the totals
    // are done.
    const QModelIndex actual = gridArticulos->currentIndex();
    const int cArticulo = lineas_.columnaDe(PapelColumna::Articulo);
    const int cPrecio = lineas_.columnaDe(PapelColumna::Precio);
    if (cArticulo < 0 || cPrecio < 0)
        return;
    bool cambio = false;
    for (int f = 0; f < lineas_.rowCount(); ++f) {
        try {
            const std::optional<double> precio =
                PrecioTarifaArticulo(bd_, lineas_.valor(f, cArticulo).toString(), tarifa);
            if (!precio)
                continue; // a line of no article keeps its price
            // Rounded to the decimals of the main currency before it goes into the line, so the
            // totals are worked out from the same price that is shown.
            lineas_.fijarValor(f, cPrecio, Redondear(*precio, ajustes_.decimalesMoneda(MonedaPrincipal)));
            cambio = true;
        } catch (const std::exception&) {
            // A line whose article cannot be read keeps its price.
        }
    }
    // When no line got a price, the document is not marked and no message appears.
    if (cambio) {
        alCambiar();
        CalcularTotalesVentana();
        Mensaje(QStringLiteral("Tarifa actualizada."), Botones::Aceptar, Icono::Informacion, NombreDocumento);
    }
    gridArticulos->setCurrentIndex(actual);
}

// ------------------------------------------------------------------ the invoiced box

void VentanaDocumento::alMarcarCasilla(const CampoDocumento& c, bool marcada)
{
    // Boxes set while a document is being loaded are not the user's doing and must not mark it as
    // changed.
    if (cargando_ > 0)
        return;
    // Only unticking the invoiced box of a stored note needs the check; ticking it, or any box of
    // a document being added, goes straight to the header.
    if (d_.albaranFacturable && c.columna == QLatin1String("Facturado") && !marcada && !estado_.EnAlta
        && estado_.HayRegistros) {
        // The box of a note that an invoice names stays ticked: the invoice is the note's record.
        QString motivo;
        try {
            const QStringList facturas = DocumentosConAlbaran(bd_, NombreDocumento, numeroGuardado());
            if (!facturas.isEmpty())
                motivo = QStringLiteral("No se puede desmarcar: el albarán está en ") + facturas.join(QStringLiteral(", "))
                         + QLatin1Char('.');
        } catch (const std::exception& e) {
            // A failed read refuses the unticking as well, with the error as the reason, because
            // it is then unknown whether an invoice names the note.
            motivo = DescripcionError(e);
        }
        if (!motivo.isEmpty()) {
            if (QCheckBox* ch = casilla(c.nombre))
                ch->setChecked(true);
            Mensaje(motivo, Botones::Aceptar, Icono::Informacion, NombreDocumento);
            // Leaves before cabecera_ is written, so the refused unticking does not reach the
            // header.
            return;
        }
    }
    cabecera_.fijar(c.columna, marcada);
    alCambiar();
}

} // namespace brv

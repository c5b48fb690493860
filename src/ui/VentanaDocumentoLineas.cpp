// The document window's line grid: the cell editor txtEdit with each
// column's keys, new and deleted lines, the article search of several
// articles at once, the rate and discount pickers, the size and colour
// picker, the number-of-boxes prompt, the article entry and the quantity
// check through the kind's pricing, and the low-stock warning.
// See ui/VentanaDocumento.h and the rules of ui/LineasDocumento.h.
//
// The grid's editor writes its text into the cell it was editing before
// any change of the current cell takes effect (moves made here included),
// and its loss of the focus is handled before the grid's gain of it; the
// entry and the checks below rely on both.

#include "ui/VentanaDocumento.h"

#include "ui/EditorCeldaRejilla.h"
#include "ui/SinRepintar.h"

#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"
#include "core/ventanas/AyudasFormulario.h"
#include "platform/settings/Configuracion.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace brv {

namespace {

bool esTallaColor(PapelColumna papel) { return papel == PapelColumna::Talla || papel == PapelColumna::Color; }

} // namespace

void VentanaDocumento::prepararEditor()
{
    editorLineas->textoCelda = [this](const QModelIndex& celda, const QString& texto) {
        return textoCeldaEditor(celda, texto);
    };
    editorLineas->teclaRejilla = [this](QKeyEvent* t) { return teclaRejilla(t); };
    editorLineas->dobleClicRejilla = [this] { dobleClicRejilla(); };
    editorLineas->focoRejilla = [this] { focoRejilla(); };
    editorLineas->teclaEditor = [this](QKeyEvent* t) { return ProcesarTeclaEditor(t->key()); };
    editorLineas->filtroEditor = [this](int tecla, const QString& texto) {
        return reglaDe(columnaActual()).filtroDecimal ? FiltrarTeclaDecimal(tecla, true, texto) : tecla;
    };
    // Only what the user types changes the document, not a text the editor
    // is opened with.
    editorLineas->cambioEditor = [this] {
        if (txtEdit->isModified())
            alCambiar();
    };
    editorLineas->salidaEditor = [this] { salidaEditor(); };
    connect(gridArticulos->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual) {
                if (actual.isValid())
                    pistaColumna(actual.column());
            });
}

int VentanaDocumento::filaActual() const
{
    const QModelIndex i = gridArticulos->currentIndex();
    return i.isValid() ? i.row() : 0;
}

int VentanaDocumento::columnaActual() const
{
    const QModelIndex i = gridArticulos->currentIndex();
    return i.isValid() ? i.column() : 0;
}

PapelColumna VentanaDocumento::papelDe(int columna) const
{
    const std::vector<ColumnaLinea>& c = lineas_.columnas();
    return columna >= 0 && columna < int(c.size()) ? c[size_t(columna)].papel : PapelColumna::Otro;
}

void VentanaDocumento::IrA(int fila, int columna)
{
    if (fila < 0 || fila >= lineas_.rowCount() || columna < 0 || columna >= lineas_.columnCount())
        return;
    gridArticulos->setCurrentIndex(lineas_.index(fila, columna));
}

void VentanaDocumento::IrAPapel(PapelColumna papel)
{
    const int c = lineas_.columnaDe(papel);
    if (c >= 0)
        IrA(filaActual(), c);
}

void VentanaDocumento::fijarCelda(int fila, PapelColumna papel, const QVariant& valor)
{
    const int c = lineas_.columnaDe(papel);
    if (c >= 0)
        lineas_.fijarValor(fila, c, valor);
}

void VentanaDocumento::pistaColumna(int columna)
{
    const int temporizador = reglaDe(columna).temporizador;
    for (int i : kTemporizadoresLineas) {
        QTimer* t = timerBuscar[i];
        if (i == temporizador)
            t->start();
        else
            t->stop();
    }
    btnArtBuscar->setEnabled(gridArticulos->isEnabled() && papelDe(columna) == PapelColumna::Articulo
                             && celdaEditable());
}

void VentanaDocumento::marcarCambioLineas()
{
    if (estado_.HayRegistros || estado_.EnAlta)
        alCambiar();
}

ContextoPreciosDocumento VentanaDocumento::contextoPrecios() const
{
    ContextoPreciosDocumento c;
    c.TarifaCliente = TarifaCliente;
    c.TablaDescuentoCliente = TablaDescuentoCliente;
    c.RegimenImpuestosCliente = RegimenImpuestosCliente;
    c.CodigoParte = CodigoParte;
    try {
        c.fecha = ConvertirTextoAFecha(textoCampo(1)).date();
    } catch (const std::exception&) {
        c.fecha = FechaCero(); // a date being typed holds no offer
    }
    return c;
}

// ------------------------------------------------------------------ the editor

std::optional<QString> VentanaDocumento::textoCeldaEditor(const QModelIndex& celda, const QString& texto)
{
    const PapelColumna papel = papelDe(celda.column());
    if (!ReglaColumnaDocumento(papel).cifra)
        return texto;
    const std::optional<double> v = ValorCifraLinea(papel, texto, ajustes_, ajustes_.decimalesMoneda(MonedaPrincipal));
    if (!v) {
        // The cell keeps its value, and the user is told why.
        Mensaje(TextoCifraLineaNoValida(papel, celda.row() + 1), Botones::Aceptar, Icono::Informacion, NombreDocumento);
        return std::nullopt;
    }
    return TextoValor(*v, lineas_.columnas()[size_t(celda.column())].formato, lineas_.moneda());
}

bool VentanaDocumento::celdaEditable() const
{
    return !soloLectura_ && lineas_.filaEditable(filaActual());
}

void VentanaDocumento::EditarCeldaRejilla(int tecla)
{
    // A delivery note's heading and lines, and a document that may not
    // change, are only looked at.
    if (!celdaEditable())
        return;
    const ReglaColumnaLinea regla = reglaDe(columnaActual());
    editorLineas->Abrir(tecla, regla.largo > 0 ? regla.largo : 14);
}

bool VentanaDocumento::teclaRejilla(QKeyEvent* t)
{
    if (!cargada_ || !gridArticulos->isEnabled())
        return false;
    try {
        const int columna = columnaActual();
        const ReglaColumnaLinea regla = reglaDe(columna);
        const int k = t->key();
        if (k == Qt::Key_F4) {
            if (regla.f4 && papelDe(columna) == PapelColumna::Cantidad && celdaEditable()) {
                // The quantity is asked as boxes; the editor opens with it afterwards.
                PreguntarCajas();
            } else if (regla.f4 && celdaEditable()) {
                pistaColumna(columna);
                EditarCeldaRejilla(32);
                ProcesarTeclaEditor(Qt::Key_F4);
            } else if (esTallaColor(papelDe(columna)) && d_.tallaColorConF4 && celdaEditable()) {
                // Size and colour take no typing: the picker fills both cells.
                elegirTallaColor();
            }
            return true;
        }
        if (k == Qt::Key_F12) {
            if (regla.f12)
                ProcesarTeclaEditor(Qt::Key_F12);
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            switch (regla.intro) {
            case IntroColumna::Abrir: EditarCeldaRejilla(13); break;
            case IntroColumna::Derecha: IrA(filaActual(), columna + 1); break;
            case IntroColumna::BotonNuevo: btnArtNuevo->setFocus(); break;
            case IntroColumna::Nada: break;
            }
            return true;
        }
        if (k == Qt::Key_Backspace) {
            if (regla.abreAlTeclear)
                EditarCeldaRejilla(8);
            return true;
        }
        const QString texto = t->text();
        if (texto.size() != 1 || !texto.at(0).isPrint() || (t->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false; // arrows and other keys move around the grid
        if (!regla.abreAlTeclear || !celdaEditable())
            return true;
        int codigo = texto.at(0).unicode();
        if (regla.filtroDecimal)
            codigo = FiltrarTeclaDecimal(codigo, true, QString());
        EditarCeldaRejilla(codigo);
        if (codigo > 32)
            marcarCambioLineas(); // the key typed is the first of the edit
        return true;
    } catch (const std::exception& e) {
        MostrarError(e);
        return true;
    }
}

void VentanaDocumento::dobleClicRejilla()
{
    if (!cargada_ || !gridArticulos->isEnabled())
        return;
    if (reglaDe(columnaActual()).abreConDobleClic)
        EditarCeldaRejilla(32);
}

bool VentanaDocumento::ProcesarTeclaEditor(int tecla)
{
    const int fila = filaActual();
    const int columna = columnaActual();
    const PapelColumna papel = papelDe(columna);
    bool hecha = true;
    try {
        switch (tecla) {
        case Qt::Key_F4:
            AvanzarColumna = false;
            if (papel == PapelColumna::Articulo)
                buscarArticulos();
            else if (papel == PapelColumna::Precio && reglaDe(columna).f4)
                elegirTarifa(1);
            else if (papel == PapelColumna::Descuento && reglaDe(columna).f4)
                elegirTarifa(2);
            else if (esTallaColor(papel) && d_.tallaColorConF4)
                elegirTallaColor();
            break;
        case Qt::Key_F12:
            if (!reglaDe(columna).f12) {
                hecha = false;
                break;
            }
            if (const CampoDocumento* c = campoDeColumna(QStringLiteral("Descuento PP")); c && bdCampo[size_t(c->indice)])
                bdCampo[size_t(c->indice)]->setFocus();
            break;
        case Qt::Key_Escape:
            editorLineas->Ocultar();
            gridArticulos->setFocus();
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // A typed article code is looked up on Tab as on Enter, so a
            // line never keeps a code it did not resolve; elsewhere Tab
            // leaves the editor as it does any control.
            if (papel != PapelColumna::Articulo) {
                hecha = false;
                break;
            }
            [[fallthrough]];
        case Qt::Key_Return:
        case Qt::Key_Enter:
            AvanzarColumna = true;
            gridArticulos->setFocus();
            break;
        case Qt::Key_Up:
            gridArticulos->setFocus();
            QApplication::processEvents();
            if (fila > 0)
                IrA(fila - 1, columnaActual());
            break;
        case Qt::Key_Down:
            gridArticulos->setFocus();
            QApplication::processEvents();
            if (fila < lineas_.rowCount() - 1)
                IrA(fila + 1, columnaActual());
            break;
        default:
            hecha = false;
            break;
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    if (hecha)
        QApplication::processEvents();
    return hecha;
}

void VentanaDocumento::salidaEditor()
{
    if (!cargada_)
        return;
    try {
        const PapelColumna papel = papelDe(columnaActual());
        const QString texto = txtEdit->text();
        switch (papel) {
        case PapelColumna::Articulo: {
            QString codigo = texto;
            if (LeerConfiguracion(QStringLiteral("OpcionesTPV"), QStringLiteral("UsarRefProveedor")) == QLatin1String("Si")) {
                codigo = BuscarReferenciaArticulo(codigo);
                txtEdit->setText(codigo);
                QApplication::processEvents();
            }
            if (IntroducirArticuloLinea(codigo)) {
                QApplication::processEvents();
                CalcularTotalesVentana();
            }
            break;
        }
        case PapelColumna::Cantidad:
            // The check's first move of the cursor writes the quantity into its cell.
            busca_stock(texto);
            CalcularTotalesVentana();
            break;
        case PapelColumna::Precio:
        case PapelColumna::Descuento:
        case PapelColumna::IVA:
        case PapelColumna::RE:
            // The figure goes into its cell before the totals read it.
            editorLineas->Confirmar(gridArticulos->currentIndex());
            CalcularTotalesVentana();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void VentanaDocumento::focoRejilla()
{
    if (!cargada_)
        return;
    pistaColumna(columnaActual());
    const auto avanzar = [this] {
        const int columna = columnaActual();
        if (papelDe(columna) == PapelColumna::Descripcion)
            IrAPapel(PapelColumna::Cantidad);
        else if (columna < lineas_.columnCount() - 1)
            IrA(filaActual(), columna + 1);
    };
    // The move wrote an open editor into its cell; one still open (the
    // cursor was on the last column) is written now. The move is made once:
    // a later return of the focus (from a header field, after Escape) leaves
    // the cursor where it is.
    if (AvanzarColumna)
        avanzar();
    if (editorLineas->Abierto())
        editorLineas->Confirmar(gridArticulos->currentIndex());
    AvanzarColumna = false;
}

// ------------------------------------------------------------------ searches and pickers

void VentanaDocumento::buscarArticulos()
{
    const std::optional<QStringList> elegidas = SelectoresVentanaDocumento().articulos(this);
    if (!elegidas || elegidas->isEmpty())
        return;
    if (elegidas->size() == 1) {
        // Entered when the edit ends, as if typed.
        editorLineas->MostrarTexto(elegidas->front());
        marcarCambioLineas();
        return;
    }
    const bool avanzar = AvanzarColumna;
    AvanzarColumna = true;
    editorLineas->Ocultar();
    IrAPapel(PapelColumna::Articulo);
    fijarCelda(filaActual(), PapelColumna::Articulo, elegidas->front());
    gridArticulos->setFocus();
    AvanzarColumna = true; // each code is resolved
    IntroducirArticuloLinea(elegidas->front());
    QApplication::processEvents();
    // Each further article on a new line below, in the order chosen.
    for (qsizetype i = 1; i < elegidas->size(); ++i) {
        nuevo_articulo();
        AvanzarColumna = true;
        IrAPapel(PapelColumna::Articulo);
        fijarCelda(filaActual(), PapelColumna::Articulo, elegidas->at(i));
        IntroducirArticuloLinea(elegidas->at(i));
        QApplication::processEvents();
    }
    AvanzarColumna = avanzar;
    marcarCambioLineas();
    CalcularTotalesVentana();
}

void VentanaDocumento::btnArtBuscar_Click()
{
    if (!cargada_ || papelDe(columnaActual()) != PapelColumna::Articulo || !celdaEditable())
        return;
    timerBuscar[9]->start();
    EditarCeldaRejilla(32);
    ProcesarTeclaEditor(Qt::Key_F4);
}

void VentanaDocumento::elegirTarifa(int modelo)
{
    // The move to the article's column writes the open editor into its cell.
    const int columna = columnaActual();
    IrAPapel(PapelColumna::Articulo);
    const QString referencia = lineas_.valor(filaActual(), lineas_.columnaDe(PapelColumna::Articulo)).toString();
    IrA(filaActual(), columna);
    // The discounts are the document's party's: its code as the field shows it.
    qint32 parte = 0;
    if (modelo == 2)
        if (const CampoDocumento* c = campoDeTabla(d_.parte.tabla))
            parte = ConvertirTextoALong(textoCampo(c->indice));
    const std::optional<QString> elegido =
        SelectoresVentanaDocumento().tarifa(this, modelo, referencia, parte, d_.parte.proveedor);
    if (!elegido)
        return;
    // The figure chosen waits in the editor; Enter commits it.
    editorLineas->MostrarTexto(*elegido);
    marcarCambioLineas();
}

void VentanaDocumento::elegirTallaColor()
{
    const int fila = filaActual();
    const QString referencia = lineas_.valor(fila, lineas_.columnaDe(PapelColumna::Articulo)).toString();
    if (referencia.isEmpty())
        return; // a line without its article has no sizes to offer
    const std::optional<std::pair<QString, QString>> elegido = SelectoresVentanaDocumento().tallaColor(this, referencia);
    if (!elegido)
        return;
    if (editorLineas->Abierto())
        editorLineas->Ocultar();
    fijarCelda(fila, PapelColumna::Talla, elegido->first);
    fijarCelda(fila, PapelColumna::Color, elegido->second);
    marcarCambioLineas();
    gridArticulos->setFocus();
}

void VentanaDocumento::PreguntarCajas()
{
    if (!cargada_ || !celdaEditable())
        return;
    const int fila = filaActual();
    const int cCantidad = lineas_.columnaDe(PapelColumna::Cantidad);
    // The line's article, read from its cell (the move writes an open editor back).
    IrAPapel(PapelColumna::Articulo);
    const QString referencia = lineas_.valor(fila, lineas_.columnaDe(PapelColumna::Articulo)).toString();
    IrA(fila, cCantidad);
    QString unidades;
    try {
        if (!referencia.isEmpty())
            bd_.PrimeraFila(QStringLiteral("SELECT [Unidades Bulto] FROM [Articulos] WHERE [Referencia]=?"), {referencia},
                            [&unidades](const dao::FilaLeida& f) { unidades = FormatearValor(f.value(0)); });
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    std::optional<QString> cajas;
    for (;;) {
        cajas = PedirTextoDialogo(PreguntaCajas(unidades), NombreDocumento, QStringLiteral("1"));
        if (!cajas || RespuestaCajasValida(*cajas))
            break;
        Mensaje(kSoloValoresNumericos, Botones::Aceptar, Icono::Informacion, NombreDocumento);
    }
    if (!cajas || cajas->trimmed().isEmpty()) {
        gridArticulos->setFocus();
        return;
    }
    const std::optional<double> cantidad = CantidadCajas(unidades, *cajas);
    if (!cantidad) {
        // The line keeps its quantity.
        Mensaje(TextoCantidadCajasNoValida(unidades, *cajas), Botones::Aceptar, Icono::Informacion, NombreDocumento);
        gridArticulos->setFocus();
        return;
    }
    fijarCelda(fila, PapelColumna::Cantidad, *cantidad);
    marcarCambioLineas();
    timerBuscar[14]->start();
    QApplication::processEvents();
    // Enter commits it, with the minimum check and the totals of any quantity.
    EditarCeldaRejilla(32);
}

// ------------------------------------------------------------------ lines

void VentanaDocumento::nuevo_articulo()
{
    if (!cargada_)
        return;
    if (soloLectura_)
        return;
    {
        SinRepintar sinRepintar(gridArticulos);
        // Below the current line, or below the delivery note it belongs to.
        const int fila = lineas_.grupoDeFila(filaActual()).second;
        const bool editando = editorLineas->Abierto();
        lineas_.insertarFila(fila);
        IrA(fila, 0); // writes an open editor into its cell
        AvanzarColumna = false;
        marcarCambioLineas();
        if (editando)
            CalcularTotalesVentana();
    }
    gridArticulos->setFocus();
}

void VentanaDocumento::eliminar_articulo(int fila)
{
    if (!cargada_ || soloLectura_)
        return;
    {
        SinRepintar sinRepintar(gridArticulos);
        if (fila > 0)
            IrA(fila - 1, columnaActual());
        // A delivery note's reference goes with the lines shown under it.
        const int r = lineas_.grupoDeFila(filaActual()).first;
        // The editor open on the row goes away with it.
        if (editorLineas->Abierto())
            editorLineas->Ocultar();
        const bool conDatos = !lineas_.filaVacia(r);
        lineas_.quitarGrupo(r);
        IrA(std::min(r, lineas_.rowCount() - 1), 0);
        if (conDatos)
            marcarCambioLineas();
        CalcularTotalesVentana();
    }
    gridArticulos->setFocus();
}

// ------------------------------------------------------------------ article entry

void VentanaDocumento::avisarStock(const QString& titulo)
{
    Mensaje(QStringLiteral("Stock inferior al mínimo."), Botones::Aceptar, Icono::Informacion, titulo);
    gridArticulos->setFocus();
}

bool VentanaDocumento::IntroducirArticuloLinea(const QString& codigo)
{
    const int fila = filaActual();
    if (codigo.isEmpty() || !AvanzarColumna) {
        fijarCelda(fila, PapelColumna::Talla, QVariant());
        fijarCelda(fila, PapelColumna::Color, QVariant());
        IrAPapel(PapelColumna::Articulo);
        return false;
    }
    if (!d_.entrada)
        return false; // the kind prices no lines: the code stays as typed
    std::optional<ArticuloLineaDocumento> a;
    QString rechazo;
    try {
        a = d_.entrada->Introducir(bd_, codigo, contextoPrecios());
    } catch (const ErrorNumerado& e) {
        rechazo = e.descripcion();
    } catch (const std::exception& e) {
        rechazo = DescripcionError(e);
    }
    // The first move writes an open editor into its cell.
    IrAPapel(PapelColumna::Descripcion);
    if (a) {
        stock_ = a->stock;
        fijarCelda(fila, PapelColumna::Articulo, a->referencia);
        fijarCelda(fila, PapelColumna::Descripcion, a->descripcion);
        fijarCelda(fila, PapelColumna::Coste, a->coste);
        fijarCelda(fila, PapelColumna::Cantidad, a->cantidad);
        if (a->avisoStock)
            avisarStock(a->tituloAviso);
        fijarCelda(fila, PapelColumna::Precio, a->precio);
        fijarCelda(fila, PapelColumna::Descuento, a->descuento);
        fijarCelda(fila, PapelColumna::IVA, a->iva);
        fijarCelda(fila, PapelColumna::RE, a->recargo);
        marcarCambioLineas();
        if (!a->aviso.isEmpty())
            Mensaje(a->aviso, Botones::Aceptar, Icono::Informacion, NombreDocumento);
        QApplication::processEvents();
        IrA(fila, lineas_.columnaDe(PapelColumna::Cantidad));
        // The entry places the cursor itself: the grid's focus does not move it on.
        AvanzarColumna = false;
        return true;
    }
    // No such article, or a line that cannot be priced: the line keeps only its quantity.
    for (PapelColumna p : {PapelColumna::Descripcion, PapelColumna::Coste, PapelColumna::Talla, PapelColumna::Color,
                           PapelColumna::Precio, PapelColumna::Descuento, PapelColumna::IVA, PapelColumna::RE,
                           PapelColumna::Articulo})
        fijarCelda(fila, p, QVariant());
    stock_ = {};
    QApplication::beep();
    Mensaje(rechazo.isEmpty() ? QStringLiteral("Este Artículo no existe.") : rechazo, Botones::Aceptar,
            Icono::Informacion, NombreDocumento);
    txtEdit->clear();
    QApplication::processEvents();
    IrA(fila, lineas_.columnaDe(PapelColumna::Articulo));
    AvanzarColumna = false;
    return false;
}

void VentanaDocumento::busca_stock(const QString& cantidad)
{
    const int fila = filaActual();
    const bool abierto = editorLineas->Abierto();
    IrAPapel(PapelColumna::Articulo); // writes the quantity being edited into its cell
    const int cCantidad = lineas_.columnaDe(PapelColumna::Cantidad);
    const QString codigo = lineas_.valor(fila, lineas_.columnaDe(PapelColumna::Articulo)).toString();
    if (!codigo.isEmpty() && d_.entrada) {
        try {
            // The quantity as its cell took it (a figure out of bounds was refused there).
            const QString texto =
                abierto ? TextoValor(lineas_.valor(fila, cCantidad), FormatoCampo::Cantidad, lineas_.moneda()) : cantidad;
            const CantidadLineaDocumento r = d_.entrada->ComprobarCantidad(bd_, codigo, texto, contextoPrecios());
            if (!r.stock) {
                stock_ = {};
            } else {
                stock_ = *r.stock;
                if (r.cantidad)
                    fijarCelda(fila, PapelColumna::Cantidad, *r.cantidad);
                if (r.precio)
                    fijarCelda(fila, PapelColumna::Precio, *r.precio);
                if (r.avisoStock)
                    avisarStock(r.tituloAviso);
            }
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    }
    IrA(fila, cCantidad);
}

} // namespace brv

/*
 * Runs the sales agents' record window on top of VentanaFichero. The description lists the fields,
 * and crearControles moves them from the base's grid into its own arrangement, adding the
 * commission list, the picture, the notes and the history pages. The notes and the commission list
 * are outside the field list, so they travel through leerExtra, limpiarExtra and escribirExtra.
 * Leaving a field leads to salirDeCampo, which completes or checks the value and reports problems
 * without holding the user there. The picture in memory, imagen_, follows the path field and is
 * used for display.
 */
#include "masters/ventanas/frmRepresentantes.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/CamposEspana.h"
#include "core/ventanas/Teclado.h"
#include "masters/ComprobacionesFicha.h"
#include "masters/HistorialRepresentantes.h"
#include "masters/modRepresentantes.h"
#include "masters/ventanas/ControlesPersona.h"
#include "masters/ventanas/NotasMaestro.h"
#include "printing/modImportes.h"
#include "ui/GraficoAcumulados.h"
#include "ui/PestanasHistorial.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <map>

namespace brv {

namespace {

// The fields of the agent's record by their index in bdCampo.
enum : int {
    // Each value must match the index given to the same column in DescripcionRepresentantes, which
    // writes the numbers out, as do the column lists in crearControles. The gaps are indices this
    // window does not use.
    crCodigo = 0, crNombre = 1, crDomicilio = 3, crCodigoPostal = 4, crProvincia = 6, crEmail = 11, crNif = 13,
    crComision = 14, crAntiguedad = 15, crImagen = 18, crCodigoPostalBanco = 22, crEntidad = 24, crSucursal = 25,
    crDC = 26, crCuenta = 27,
};

} // namespace

DescripcionFichero DescripcionRepresentantes()
{
    DescripcionFichero d;
    d.tabla = kTablaRepresentantes;
    d.titulo = QStringLiteral("Representantes");
    d.nombreVentana = QStringLiteral("frmRepresentantes");
    d.areaPermiso = QStringLiteral("C5");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("representante"), Genero::Masculino);
    d.preguntaGuardar =
        QStringLiteral("El representante actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    // Shortens the table below and swaps two flags: here numeric comes before mandatory, while
    // CampoFichero takes mandatory first. So the name's "-1, false, true" means above the pages,
    // not numeric, mandatory. The texts pass through fromUtf8 because the labels carry accents.
    auto c = [](int i, const char* col, const char* eti, int largo, int pestana, bool num = false, bool obl = false) {
        return CampoFichero{i, QString::fromUtf8(col), QString::fromUtf8(eti), largo, obl, num, pestana};
    };
    // The code and the name stand above the pages, in sight on every one.
    d.campos = {
        c(0, "Codigo", "Código:", 6, -1, true),
        c(1, "Nombre", "Nombre:", 40, -1, false, true),
        c(3, "Domicilio", "Domicilio:", 40, 0),
        c(4, "Codigo Postal", "Cod. Postal:", 5, 0, true),
        c(5, "Poblacion", "Población:", 40, 0),
        c(6, "Provincia", "Provincia:", 25, 0),
        c(7, "Pais", "País:", 25, 0),
        c(8, "Telefono 1", "Telefono 1:", 17, 0),
        c(9, "Telefono 2", "Telefono 2:", 17, 0),
        c(10, "Fax", "Fax:", 17, 0),
        c(11, "E-Mail", "E-Mail:", 50, 0),
        c(13, "NIF", "N.I.F:", 15, 0),
        c(14, "Comision", "% Comisión:", 6, 0),
        c(15, "Antiguedad", "Antigüedad:", 10, 0),
        c(18, "Archivo Imagen", "Arch. Imagen:", 100, 0),
        c(20, "Banco", "Banco:", 40, 0),
        c(21, "Domicilio Banco", "Domicilio:", 40, 0),
        c(22, "Codigo Postal Banco", "Cod. Postal:", 5, 0, true),
        c(23, "Poblacion Banco", "Población:", 40, 0),
        c(24, "Entidad", "Entidad:", 4, 0),
        c(25, "Sucursal", "Sucursal:", 4, 0),
        c(26, "DC", "D.C:", 2, 0),
        c(27, "Cuenta", "Cuenta:", 10, 0),
    };
    d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 900, 6},
                  {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 2400}};
    d.pestanas = {QStringLiteral("Datos &Generales"), QStringLiteral("&Estadísticas"), QStringLiteral("&Acumulados"),
                  QStringLiteral("&Documentos")};
    // Only page 0 holds record data; the other three are given to the history in crearControles as
    // pages 1, 2 and 3, in this order.
    d.pestanasRegistro = 1;
    d.codigosProtegidos = {0};
    d.ordenNombre = true;
    // Every code fits the six digits of the code field, and a copy is made
    // of the record as stored.
    d.codigoAcotado = true;
    d.duplicarGuardado = true;
    return d;
}

frmRepresentantes::frmRepresentantes(QWidget* padre) : VentanaFichero(DescripcionRepresentantes(), padre)
{
    setObjectName(QStringLiteral("frmRepresentantes"));
    cargar();
}

frmRepresentantes::~frmRepresentantes() = default;

// ------------------------------------------------------------------ building

void frmRepresentantes::crearControles()
{
    QGridLayout* r0 = rejilla(0);
    QWidget* p0 = r0->parentWidget();

    // One handler receives the index of the field being left, so a new check needs only a new case
    // in salirDeCampo.
    AlSalirDeCamposFicha(*this, [this](int indice) { salirDeCampo(indice); });
    InstalarFiltroCampo(campo(crComision), TipoCampo::DecimalConSigno);
    InstalarFiltroCampo(campo(crAntiguedad), TipoCampo::Fecha);
    // The e-mail writes a message on a double click, the picture opens.
    QObject* dobleClic = EnlacesFicha(this, campo(crEmail), nullptr, [this](QObject* objeto) {
        // The label does not exist yet when this function is made, but it is looked up through
        // `this` at the moment of the double click, so building the filter first does no harm. The
        // filter is installed on the label further down.
        if (objeto == ImagenRepresentante && ImagenRepresentante->isEnabled())
            btnEditar_Click();
    });
    for (int i : {crCodigoPostal, crCodigoPostalBanco})
        campo(i)->setAlignment(Qt::AlignRight);

    // Maps a field index to the row layout that stands in for the bare field. The picture is the
    // only entry, and it must be stored before it is placed below, since operator[] would return a
    // null layout for a missing key.
    std::map<int, QLayout*> compuestos;
    // The picture path with its three buttons.
    {
        const BotonesImagenFicha b = CrearBotonesImagenFicha(campo(crImagen), p0);
        btnAbrir = b.abrir;
        btnEditar = b.editar;
        btnBorrar = b.borrar;
        compuestos[crImagen] = b.linea;
        connect(btnAbrir, &QPushButton::clicked, this, &frmRepresentantes::btnAbrir_Click);
        connect(btnEditar, &QPushButton::clicked, this, &frmRepresentantes::btnEditar_Click);
        connect(btnBorrar, &QPushButton::clicked, this, &frmRepresentantes::btnBorrar_Click);
    }

    // Three columns: the address, the contact with the picture file, the
    // tax and commission data; under them the bank data with the picture
    // beside it, and the notes at the bottom: the page fits 1024x768 with
    // the toolbar, the code and name and the tabs.
    auto* general = new QGridLayout;
    // Every page 0 field of the description is placed by hand in this grid or in the bank box. A
    // field added to the description has to be added to one of these lists too, or it stays in its
    // old cell of the base's grid.
    general->setVerticalSpacing(2);
    ColocarColumnaFicha(*this, r0, general, {3, 4, 5, 6, 7}, compuestos, 0);
    ColocarColumnaFicha(*this, r0, general, {8, 9, 10, 11}, compuestos, 2);
    // Columns go in pairs, label and field: 0 and 1, 2 and 3, 4 and 5. In this last pair the tax
    // number and the commission take rows 0 and 1, the list row 2 and the seniority row 3, so one
    // more field in this list would land on the row of the combo box.
    ColocarColumnaFicha(*this, r0, general, {crNif, crComision}, compuestos, 4);
    {
        auto* eti = new QLabel(QStringLiteral("Aplicar comisión a:"), p0);
        // Its change is connected to activated, which Qt emits only for a choice made by the user;
        // the setCurrentIndex calls made when reading or clearing a record therefore do not count
        // as edits.
        comAplicar = new QComboBox(p0);
        comAplicar->setObjectName(QStringLiteral("comAplicar"));
        comAplicar->addItems(EntradasAplicarComision());
        comAplicar->setMinimumHeight(32);
        eti->setBuddy(comAplicar);
        general->addWidget(eti, 2, 4);
        general->addWidget(comAplicar, 2, 5);
        // A choice is a change of the record, as typing in a field is.
        connect(comAplicar, &QComboBox::activated, this, [this] { alCambiar(); });
    }
    ColocarColumnaFicha(*this, r0, general, {crAntiguedad}, compuestos, 4, 3);
    // The picture file with its buttons, across the last two columns.
    r0->removeWidget(etiCampo[crImagen]);
    // Row 4 is free here because the contact column has four fields, rows 0 to 3, and the tax
    // column also ends at row 3. The line spans three columns, 3 to 5.
    general->addWidget(etiCampo[crImagen], 4, 2);
    general->addLayout(compuestos[crImagen], 4, 3, 1, 3);
    r0->addLayout(general, 0, 0, 1, 3);

    auto* bancarios = new QGroupBox(QStringLiteral("Datos Bancarios"), p0);
    auto* rb = new QGridLayout(bancarios);
    rb->setVerticalSpacing(2);
    // Each list fills rows 0 and 1, which leaves row 2 for the account across all four columns.
    ColocarColumnaFicha(*this, r0, rb, {20, 22}, compuestos, 0);
    ColocarColumnaFicha(*this, r0, rb, {21, 23}, compuestos, 2);
    // The account on one line: entity, branch, control digits, number.
    rb->addLayout(CuentaEnLineaFicha(*this, r0, crEntidad, crSucursal, crDC, crCuenta), 2, 0, 1, 4);
    ImagenRepresentante = CrearImagenFicha(p0, QStringLiteral("ImagenRepresentante"),
                                           QStringLiteral("Vista previa de la imagen del representante"));
    ImagenRepresentante->installEventFilter(dobleClic);
    auto* banco = new QHBoxLayout;
    banco->addWidget(bancarios, 1);
    banco->addWidget(ImagenRepresentante, 0, Qt::AlignBottom);
    r0->addLayout(banco, 1, 0, 1, 3);

    const NotasFicha notas = CrearNotasFicha(p0);
    Observaciones = notas.notas;
    btnAnotaciones = notas.anotaciones;
    r0->addLayout(notas.linea, 2, 0, 1, 3);
    connect(Observaciones, &QPlainTextEdit::textChanged, this, [this] { alCambiar(); });
    connect(btnAnotaciones, &QPushButton::clicked, this, &frmRepresentantes::btnAnotaciones_Click);

    // The history pages, on the stored agent shown.
    PestanasHistorial::Registro reg{[this] { return textoCampo(crCodigo); }, [this] { return textoCampo(crNombre); },
                                    [this] { return HayRegistros() && !EnAlta(); }};
    DescripcionHistorial dh = DescripcionHistorialRepresentante(AjustesImportesEmpresa());
    // The balances in the other currency carry that currency's picture.
    dh.imagenesMoneda = true;
    historial = new PestanasHistorial(std::move(dh), reg, this);
    historial->paginas = {1, 2, 3};
    historial->crear(rejilla(1), rejilla(2), rejilla(3));
    // Connected last, because tabFichero_Click uses historial and its lists, which must exist
    // before the first page change arrives.
    connect(tabFichero, &QTabWidget::currentChanged, this, &frmRepresentantes::tabFichero_Click);
}

void frmRepresentantes::tabFichero_Click(int pestana)
{
    // The focus follows the page shown; the pages' figures wait for F5.
    if (cargando())
        return;
    if (pestana == 0) {
        // A disabled widget can't take the focus, so the address is checked first and the focus is
        // otherwise left where it was.
        if (QLineEdit* domicilio = campo(crDomicilio); domicilio->isEnabled())
            domicilio->setFocus();
        return;
    }
    if (!HayRegistros())
        return;
    // On the monthly page the focus goes to the list or, if that is hidden, to its chart. isHidden
    // reads the widget's own state, whereas isVisible would also be false while a parent is off
    // screen. The casts give both branches one type.
    if (pestana == 1)
        historial->lvEstadisticas->setFocus();
    else if (pestana == 2)
        (!historial->lvAcumulados->isHidden() ? static_cast<QWidget*>(historial->lvAcumulados)
                                               : static_cast<QWidget*>(historial->graAcumulados))
            ->setFocus();
    else if (pestana == 3)
        historial->lvDocumentos->setFocus();
}

// The history figures belong to the agent they were worked out for, so they are emptied before
// they can be taken for those of the agent just read.
void frmRepresentantes::despuesDeLeer()
{
    historial->limpiarTodo();
}

// ------------------------------------------------------------------ reading and writing

void frmRepresentantes::leerExtra(const dao::Recordset& rs)
{
    // Postal codes with their five digits: 8001 shows "08001".
    campo(crCodigoPostal)->setText(FormatearValor(rs(QStringLiteral("Codigo Postal")).toInt(), 99));
    campo(crCodigoPostalBanco)->setText(FormatearValor(rs(QStringLiteral("Codigo Postal Banco")).toInt(), 99));
    Observaciones->setPlainText(FormatearValor(rs(QStringLiteral("Observaciones"))));
    // The totals take the taxable base for anything but "Total"; a text that
    // is neither entry shows the first.
    const qsizetype entrada = EntradasAplicarComision().indexOf(rs(QStringLiteral("Aplicar Comision")).toString());
    comAplicar->setCurrentIndex(entrada < 0 ? 0 : int(entrada));
    const QString ruta = textoCampo(crImagen);
    // A file that is missing or can't be read gives a null image and no message, so browsing the
    // agents is not interrupted.
    imagen_ = ruta.isEmpty() ? QImage() : QImage(RutaEnDatos(ruta));
    MostrarImagenFicha(ImagenRepresentante, imagen_);
}

void frmRepresentantes::limpiarExtra()
{
    Observaciones->clear();
    comAplicar->setCurrentIndex(0);
    imagen_ = QImage();
    MostrarImagenFicha(ImagenRepresentante, imagen_);
}

void frmRepresentantes::habilitarExtra(bool activo)
{
    // Disabling the picture also stops its double click, which tests isEnabled before opening the
    // file.
    for (QWidget* w : std::initializer_list<QWidget*>{comAplicar, Observaciones, ImagenRepresentante, btnAbrir,
                                                      btnEditar, btnBorrar, btnAnotaciones})
        w->setEnabled(activo);
    historial->habilitar(activo);
}

void frmRepresentantes::valoresPorDefecto()
{
    comAplicar->setCurrentIndex(0);
    campo(crAntiguedad)->setText(FormatearValor(Hoy()));
}

void frmRepresentantes::escribirExtra(dao::Recordset& rs)
{
    rs.setValue(QStringLiteral("Observaciones"), Observaciones->toPlainText());
    // The text itself is stored, not its position. If an entry of EntradasAplicarComision is
    // reworded, records with the old text no longer match and leerExtra shows them with the first
    // entry.
    rs.setValue(QStringLiteral("Aplicar Comision"), comAplicar->currentText());
}

QString frmRepresentantes::avisoEliminar(const QVariant& clave)
{
    return AvisoUsosRepresentante(UsosDelRepresentante(BaseDatosEmpresaAbierta, clave.toInt()));
}

// ------------------------------------------------------------------ field entry

void frmRepresentantes::salirDeCampo(int indice)
{
    // Focus can move while the window is loading; leaving here keeps those moves from starting
    // checks or messages.
    if (cargando())
        return;
    try {
        switch (indice) {
        case crCodigoPostal:
            if (AjusteSiFicha("Opciones", "ComprobarProvincia"))
                AsignarProvinciaCodigoPostal(campo(crCodigoPostal), campo(crProvincia));
            break;
        case crNif:
            if (AjusteSiFicha("Opciones", "ComprobarNIF")) {
                // Put in capitals before the check, so "b12" is both tested and kept as "B12". The
                // message is only a warning: the text stays and the focus is not brought back.
                campo(crNif)->setText(textoCampo(crNif).toUpper());
                if (const QString e = ErrorIdentificacionFiscal(textoCampo(crNif)); !e.isEmpty())
                    Mensaje(e, Botones::Aceptar, Icono::Critico);
            }
            break;
        case crComision:
            // An empty commission stays empty instead of being turned into a number; other text is
            // converted and written back in the common format.
            if (!textoCampo(crComision).isEmpty())
                campo(crComision)->setText(FormatearValor(float(ConvertirTextoASingle(textoCampo(crComision)))));
            break;
        case crImagen:
            CargarImagen();
            break;
        // The four parts form one account number, so leaving any of them passes all four to the
        // check.
        case crEntidad:
        case crSucursal:
        case crDC:
        case crCuenta:
            ComprobarCuentaAlSalir(campo(crEntidad), campo(crSucursal), campo(crDC), campo(crCuenta));
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        // A check that cannot be made is told; the field stays as typed.
        MostrarError(e);
    }
}

// ------------------------------------------------------------------ tools

void frmRepresentantes::btnAnotaciones_Click()
{
    AbrirAnotacionesFicha(this, kTablaRepresentantes, textoCampo(crCodigo));
}

// Shared by leaving the path field, choosing a file and removing it, so the three update imagen_
// and the preview in the same way.
bool frmRepresentantes::CargarImagen()
{
    return CargarImagenFicha(textoCampo(crImagen), imagen_, ImagenRepresentante);
}

void frmRepresentantes::btnAbrir_Click()
{
    const QString f = ElegirImagenFicha(textoCampo(crImagen));
    if (f.isEmpty())
        return;
    // Text set from code causes no leaving of the field, so the load that salirDeCampo would do is
    // called directly.
    campo(crImagen)->setText(f);
    CargarImagen();
}

// Reached from the button and from a double click on the enabled picture.
void frmRepresentantes::btnEditar_Click()
{
    // Only a picture file is opened, never a program or a launcher.
    AbrirImagenFicha(textoCampo(crImagen));
}

void frmRepresentantes::btnBorrar_Click()
{
    // The path is cleared first because CargarImagen works from the text in the field.
    campo(crImagen)->clear();
    CargarImagen();
}

// ------------------------------------------------------------------ keys

bool frmRepresentantes::teclaExtra(QKeyEvent* evento)
{
    QWidget* foco = QApplication::focusWidget();
    // The keypad flag is masked out, as it says where a key sits and not that another is held. F10
    // alone passes; with Ctrl or Shift the result is not zero and the key goes on to the tests
    // below.
    const bool sinModificador = !(evento->modifiers() & ~Qt::KeypadModifier);
    if (evento->key() == Qt::Key_F10 && sinModificador) {
        btnAnotaciones_Click();
        return true;
    }
    // The notes keys apply only with the focus in the notes; anything they don't take is offered
    // to the history together with the page in view.
    if (foco == Observaciones && TeclaNotasMaestro(*this, Observaciones, evento))
        return true;
    return historial->tecla(tabFichero->currentIndex(), evento);
}

} // namespace brv

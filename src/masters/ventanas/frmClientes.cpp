#include "masters/ventanas/frmClientes.h"

#include "core/Dialogos.h"
#include "core/ImagenEscalada.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/CamposEspana.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "core/ventanas/frmAnotaciones.h"
#include "masters/ComprobacionesFicha.h"
#include "masters/HistorialClientes.h"
#include "masters/modClientes.h"
#include "masters/ventanas/ControlesPersona.h"
#include "masters/ventanas/NotasMaestro.h"
#include "platform/settings/Configuracion.h"
#include "printing/modImportes.h"
#include "treasury/BIC.h"
#include "ui/PestanasHistorial.h"
#include "ui/SalidaCampo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace brv {

namespace {

// The fields of the customer record by their index in bdCampo.
enum CampoCliente {
    ccCodigo = 0, ccRazonSocial = 1, ccCodigoPostal = 4, ccProvincia = 6, ccTelefono1 = 8, ccMovil = 9, ccFax = 10,
    ccEmail = 11, ccWeb = 12, ccNif = 13, ccZona = 14, ccRepresentante = 17, ccImagen = 18, ccTarifa = 20,
    ccTablaDescuento = 21, ccDescuentoPP = 22, ccCopias = 23, ccFormaPago = 24, ccBanco = 27,
    ccCodigoPostalBanco = 29, ccProvinciaBanco = 31, ccEntidad = 33, ccSucursal = 34, ccDC = 35, ccCuenta = 36,
    ccCodigoPostalEnvio = 38, ccAntiguedad = 42, ccRiesgo = 43, ccAviso = 44, ccPropina = 45, ccIban = 48,
    ccFechaFirma = 49, ccBic = 50,
};
constexpr int kLadoImagenCliente = 500;

// The lookups of codes of other tables: field, table, search hint.
struct BusquedaCliente {
    int indice;
    const char* tabla;
    const char* pista;
    const char* consejo;
};
constexpr BusquedaCliente kBusquedasCliente[] = {
    {ccZona, "Zonas", "  F4 Buscar Zona ", "Busca una zona"},
    {ccRepresentante, "Representantes", "  F4 Buscar Representante ", "Busca un representante"},
    {ccFormaPago, "Formas de Pago", "  F4 Buscar Forma de Pago ", "Busca una forma de pago"},
};

AbridorSms& abridorSmsCliente()
{
    static AbridorSms f;
    return f;
}

bool ajusteSiCliente(const char* seccion, const char* clave)
{
    return AjusteSiFicha(seccion, clave);
}

} // namespace

DescripcionFichero DescripcionClientes()
{
    DescripcionFichero d;
    d.tabla = kTablaClientes;
    d.titulo = QStringLiteral("Clientes");
    d.nombreVentana = QStringLiteral("frmClientes");
    d.areaPermiso = QStringLiteral("C4");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("cliente"), Genero::Masculino);
    d.preguntaGuardar = QStringLiteral("El cliente actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    auto c = [](int i, const char* col, const char* eti, int largo, int pestana, bool num = false, bool obl = false) {
        return CampoFichero{i, QString::fromUtf8(col), QString::fromUtf8(eti), largo, obl, num, pestana};
    };
    d.campos = {
        c(0, "Codigo", "Código:", 6, 0, true),
        c(1, "Razon Social", "Razón Social:", 40, 0, false, true),
        c(2, "Titular", "Titular:", 40, 0),
        c(3, "Domicilio", "Domicilio:", 40, 0),
        c(4, "Codigo Postal", "Cod. Postal:", 5, 0, true),
        c(5, "Poblacion", "Población:", 40, 0),
        c(6, "Provincia", "Provincia:", 25, 0),
        c(7, "Pais", "País:", 25, 0),
        c(8, "Telefono 1", "Telefono 1:", 17, 0),
        c(9, "Telefono 2", "Móvil:", 17, 0),
        c(10, "Fax", "Fax:", 17, 0),
        c(11, "E-Mail", "E-Mail:", 50, 0),
        c(12, "Web", "Web:", 50, 0),
        // Walk-in customers give no NIF: it is asked for when one is invoiced.
        c(13, "NIF", "NIF/CIF:", 15, 0),
        c(14, "Zona", "Zona:", 2, 0, true),
        c(15, "Persona Contacto", "P. Contacto:", 40, 0),
        c(16, "Telefono Contacto", "Tel. Contacto:", 17, 0),
        c(17, "Representante", "Representante:", 6, 0, true),
        c(18, "Archivo Imagen", "Archivo Imagen:", 100, 0),
        c(20, "Tarifa", "Tarifa (1-9):", 1, 1, true),
        c(21, "Tabla Descuento", "Tabla Dto. (0-9):", 1, 1, true),
        c(22, "Descuento PP", "Descuento P.P.", 6, 1),
        c(45, "Propina", "% Propina:", 6, 1),
        c(23, "Copias", "Copias Impresora (1-9):", 1, 1, true),
        c(24, "Forma de Pago", "Forma de Pago:", 2, 1, true),
        c(25, "Dia Pago 1", "Dia Pago 1:", 2, 1, true),
        c(26, "Dia Pago 2", "Dia Pago 2:", 2, 1, true),
        c(27, "Banco", "Banco:", 40, 1),
        c(28, "Domicilio Banco", "Domicilio:", 40, 1),
        c(29, "Codigo Postal Banco", "Cod. Postal:", 5, 1, true),
        c(30, "Poblacion Banco", "Población:", 40, 1),
        c(31, "Provincia Banco", "Provincia:", 25, 1),
        c(32, "Pais Banco", "País:", 25, 1),
        c(33, "Entidad", "Entidad:", 4, 1),
        c(34, "Sucursal", "Sucursal:", 4, 1),
        c(35, "DC", "D.C:", 2, 1),
        c(36, "Cuenta", "Cuenta:", 10, 1),
        c(48, "IBAN", "IBAN:", 4, 1),
        c(50, "BIC", "BIC:", 11, 1),
        c(49, "FechaFirma", "Fecha Firma:", 10, 1),
        c(37, "Domicilio Envio", "Domicilio:", 40, 2),
        c(38, "Codigo Postal Envio", "Cod. Postal:", 5, 2, true),
        c(39, "Poblacion Envio", "Población:", 40, 2),
        c(40, "Provincia Envio", "Provincia:", 25, 2),
        c(41, "Pais Envio", "País:", 25, 2),
        c(42, "Antiguedad", "Antigüedad:", 10, 2),
        c(43, "Riesgo", "Riesgo Máximo:", 14, 2),
        c(44, "Aviso", "Mensaje Aviso:", 40, 2),
    };
    d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 900, 6},
                  {QStringLiteral("Razon Social"), QStringLiteral("Razon Social"), 2400}};
    d.pestanas = {QStringLiteral("Datos &Generales"), QStringLiteral("Datos &Comerciales"), QStringLiteral("&Varios"),
                  QStringLiteral("&Estadísticas"), QStringLiteral("&Acumulados"), QStringLiteral("&Documentos")};
    d.pestanasRegistro = 3;
    d.codigosProtegidos = {0};
    d.ordenNombre = true;
    d.preguntarAntesDeDejarAlta = true;
    return d;
}

frmClientes::frmClientes(QWidget* padre) : VentanaFichero(DescripcionClientes(), padre)
{
    setObjectName(QStringLiteral("frmClientes"));
    cargar();
}

frmClientes::~frmClientes() = default;

// ------------------------------------------------------------------ building

namespace {

// Places the fields in two columns of label and box, the first half down
// the left, the rest down the right, from the given row of `destino`.
void ColocarCamposCliente(const VentanaFichero& v, QGridLayout* origen, QGridLayout* destino,
                          const std::vector<int>& indices, const std::map<int, QLayout*>& compuestos,
                          int filaInicial)
{
    const int filas = int(indices.size() + 1) / 2;
    for (size_t k = 0; k < indices.size(); ++k) {
        const int i = indices[k];
        QLabel* eti = v.etiCampo[size_t(i)];
        QLineEdit* ed = v.campo(i);
        origen->removeWidget(eti);
        origen->removeWidget(ed);
        const int fila = filaInicial + int(k) % filas;
        const int col = int(k) / filas * 2;
        destino->addWidget(eti, fila, col);
        if (auto it = compuestos.find(i); it != compuestos.end())
            destino->addLayout(it->second, fila, col + 1);
        else
            destino->addWidget(ed, fila, col + 1);
    }
    destino->setColumnStretch(1, 1);
    destino->setColumnStretch(3, 1);
}

} // namespace

void frmClientes::crearControles()
{
    QGridLayout* r0 = rejilla(0);
    QGridLayout* r1 = rejilla(1);
    QGridLayout* r2 = rejilla(2);
    QWidget* p0 = r0->parentWidget();
    QWidget* p1 = r1->parentWidget();
    QWidget* p2 = r2->parentWidget();

    auto* filtro = new FiltroSalidaCampo(this, [this](QObject* objeto) {
        for (size_t i = 0; i < bdCampo.size(); ++i)
            if (bdCampo[i] && bdCampo[i] == objeto)
                salirDeCampo(int(i));
    });
    for (QLineEdit* c : bdCampo)
        if (c)
            c->installEventFilter(filtro);
    for (int i : {ccDescuentoPP, ccRiesgo, ccPropina})
        InstalarFiltroCampo(campo(i), TipoCampo::DecimalConSigno);
    for (int i : {ccAntiguedad, ccFechaFirma})
        InstalarFiltroCampo(campo(i), TipoCampo::Fecha);
    // The e-mail and the web open on a double click.
    for (int i : {ccEmail, ccWeb}) {
        campo(i)->setStyleSheet(QStringLiteral("color: blue;"));
        campo(i)->setCursor(Qt::PointingHandCursor);
    }

    std::map<int, QLayout*> compuestos;
    // The codes of other tables: the code, its search button and its name.
    for (const BusquedaCliente& b : kBusquedasCliente) {
        auto* linea = new QHBoxLayout;
        QLineEdit* ed = campo(b.indice);
        ed->setMaximumWidth(56);
        linea->addWidget(ed);
        auto* boton = new QPushButton(QStringLiteral("..."), ed->parentWidget());
        boton->setObjectName(QStringLiteral("btnBuscar%1").arg(b.indice));
        boton->setToolTip(QString::fromUtf8(b.consejo));
        boton->setMinimumSize(44, 32);
        boton->setMaximumWidth(48);
        boton->setFocusPolicy(Qt::NoFocus);
        linea->addWidget(boton);
        auto* nombre = new QLabel(ed->parentWidget());
        nombre->setObjectName(QStringLiteral("etiNombre%1").arg(b.indice));
        nombre->setFrameShape(QFrame::Panel);
        nombre->setFrameShadow(QFrame::Sunken);
        nombre->setMinimumWidth(96);
        linea->addWidget(nombre, 1);
        compuestos[b.indice] = linea;
        btnBuscar[b.indice] = boton;
        etiNombre[b.indice] = nombre;
        const QString tabla = QString::fromUtf8(b.tabla);
        connect(boton, &QPushButton::clicked, this, [this, b, tabla] {
            AbrirBusqueda(campo(b.indice), etiNombre[b.indice], tabla, QStringLiteral("Codigo"),
                          QStringLiteral("Nombre"), true);
        });
    }
    // The phones with their SMS buttons.
    for (int i : {ccTelefono1, ccMovil, ccFax}) {
        auto* linea = new QHBoxLayout;
        linea->addWidget(campo(i), 1);
        campo(i)->setMinimumWidth(96);
        auto* sms = new QPushButton(QStringLiteral("SMS"), p0);
        sms->setObjectName(QStringLiteral("btnSMS%1").arg(i));
        sms->setToolTip(QStringLiteral("Envía un sms al teléfono indicado"));
        sms->setMinimumSize(48, 32);
        sms->setMaximumWidth(56);
        sms->setFocusPolicy(Qt::NoFocus);
        linea->addWidget(sms);
        compuestos[i] = linea;
        btnSMS[i] = sms;
        connect(sms, &QPushButton::clicked, this, [this, i] { envia_sms(textoCampo(i)); });
    }
    // The picture path with its three buttons.
    {
        const BotonesImagenFicha b = CrearBotonesImagenFicha(campo(ccImagen), p0);
        btnAbrir = b.abrir;
        btnEditar = b.editar;
        btnBorrar = b.borrar;
        compuestos[ccImagen] = b.linea;
        connect(btnAbrir, &QPushButton::clicked, this, &frmClientes::btnAbrir_Click);
        connect(btnEditar, &QPushButton::clicked, this, &frmClientes::btnEditar_Click);
        connect(btnBorrar, &QPushButton::clicked, this, &frmClientes::btnBorrar_Click);
    }
    // The credit limit and its value in the other currency.
    {
        auto* linea = new QHBoxLayout;
        linea->addWidget(campo(ccRiesgo), 1);
        etiEuro43 = new QLabel(p2);
        etiEuro43->setObjectName(QStringLiteral("etiEuro43"));
        etiEuro43->setMinimumWidth(120);
        etiEuro43->setVisible(MonedaDual);
        linea->addWidget(etiEuro43);
        compuestos[ccRiesgo] = linea;
        connect(campo(ccRiesgo), &QLineEdit::textChanged, this, &frmClientes::mostrarOtraMoneda);
    }

    // Page 0: the general data, the picture beside them, then the notes.
    auto* general = new QGridLayout;
    ColocarCamposCliente(*this, r0, general, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
                         compuestos, 0);
    r0->addLayout(general, 0, 0, 1, 3);
    ImagenCliente = new QLabel(p0);
    ImagenCliente->setObjectName(QStringLiteral("ImagenCliente"));
    ImagenCliente->setToolTip(QStringLiteral("Vista previa de la imagen del cliente"));
    ImagenCliente->setFixedSize(100, 100);
    ImagenCliente->setFrameShape(QFrame::Panel);
    ImagenCliente->setFrameShadow(QFrame::Sunken);
    ImagenCliente->setScaledContents(true);
    general->addWidget(ImagenCliente, 0, 4, 4, 1, Qt::AlignTop);

    auto* notas = new QHBoxLayout;
    auto* etiNotas = new QLabel(QStringLiteral("Observaciones:"), p0);
    Observaciones = new QPlainTextEdit(p0);
    Observaciones->setObjectName(QStringLiteral("bdCampo19"));
    Observaciones->setMinimumHeight(56);
    Observaciones->setMaximumHeight(90);
    etiNotas->setBuddy(Observaciones);
    notas->addWidget(etiNotas, 0, Qt::AlignTop);
    notas->addWidget(Observaciones, 1);
    r0->addLayout(notas, 1, 0, 1, 3);
    connect(Observaciones, &QPlainTextEdit::textChanged, this, [this] { alCambiar(); });

    // The measurements, the notes of the record and the keyboard.
    auto* medidas = new QHBoxLayout;
    auto medida = [&](const char* titulo, const char* nombre) {
        medidas->addWidget(new QLabel(QString::fromUtf8(titulo), p0));
        auto* t = new QLineEdit(QStringLiteral("0"), p0);
        t->setObjectName(QString::fromLatin1(nombre));
        t->setMaximumWidth(80);
        t->setMinimumHeight(32);
        InstalarFiltroCampo(t, TipoCampo::DecimalConSigno);
        medidas->addWidget(t);
        return t;
    };
    txtPeso = medida("Peso", "txtPeso");
    txtAltura = medida("Fat", "txtAltura");
    txtIMC = medida("Volumen", "txtIMC");
    cmdPegar = new QPushButton(QStringLiteral("REGISTRAR"), p0);
    cmdPegar->setObjectName(QStringLiteral("cmdPegar"));
    btnAnotaciones = new QPushButton(QStringLiteral("Ano&taciones (F10)"), p0);
    btnAnotaciones->setObjectName(QStringLiteral("btnAnotaciones"));
    for (QPushButton* b : {cmdPegar, btnAnotaciones}) {
        b->setMinimumSize(110, 40);
        b->setFocusPolicy(Qt::NoFocus);
    }
    medidas->addWidget(cmdPegar);
    medidas->addStretch(1);
    cSMS = new QCheckBox(QStringLiteral("Enviar Publicidad por SMS:"), p0);
    cSMS->setObjectName(QStringLiteral("cSMS"));
    cSMS->setLayoutDirection(Qt::RightToLeft);
    cSMS->setMinimumHeight(36);
    medidas->addWidget(cSMS);
    connect(cSMS, &QCheckBox::toggled, this, [this] { alCambiar(); });
    medidas->addWidget(btnAnotaciones);
    r0->addLayout(medidas, 2, 0, 1, 3);
    connect(cmdPegar, &QPushButton::clicked, this, &frmClientes::cmdPegar_Click);
    connect(btnAnotaciones, &QPushButton::clicked, this, &frmClientes::btnAnotaciones_Click);

    // Page 1: invoicing and bank data.
    auto* facturacion = new QGroupBox(QStringLiteral("Facturación"), p1);
    auto* rf = new QGridLayout(facturacion);
    comImpuestos = new QComboBox(facturacion);
    comImpuestos->setObjectName(QStringLiteral("comImpuestos"));
    comImpuestos->addItems(EntradasImpuestos());
    comImpuestos->setCurrentIndex(1);
    comImpuestos->setMinimumHeight(32);
    ColocarCamposCliente(*this, r1, rf, {ccTarifa, ccTablaDescuento, ccDescuentoPP, ccPropina, ccCopias}, compuestos,
                         0);
    rf->addWidget(new QLabel(QStringLiteral("Impuestos:"), facturacion), 2, 2);
    rf->addWidget(comImpuestos, 2, 3);
    connect(comImpuestos, &QComboBox::activated, this, [this] { alCambiar(); });
    r1->addWidget(facturacion, 0, 0, 1, 2);
    auto* bancarios = new QGroupBox(QStringLiteral("Datos Bancarios"), p1);
    auto* rb = new QGridLayout(bancarios);
    ColocarCamposCliente(*this, r1, rb,
                         {ccFormaPago, 25, 26, ccBanco, 28, ccCodigoPostalBanco, 30, ccProvinciaBanco, 32, ccEntidad,
                          ccSucursal, ccDC, ccCuenta, ccIban, ccBic, ccFechaFirma},
                         compuestos, 0);
    cmdCalculoIban = new QPushButton(QStringLiteral("Calcular IBAN"), bancarios);
    cmdCalculoIban->setObjectName(QStringLiteral("cmdCalculoIban"));
    cmdCalculoIban->setMinimumSize(120, 36);
    cmdCalculoIban->setFocusPolicy(Qt::NoFocus);
    rb->addWidget(cmdCalculoIban, rb->rowCount(), 3, Qt::AlignRight);
    connect(cmdCalculoIban, &QPushButton::clicked, this, &frmClientes::cmdCalculoIban_Click);
    r1->addWidget(bancarios, 1, 0, 1, 2);

    // Page 2: shipping and other data.
    auto* envio = new QGroupBox(QStringLiteral("Datos de Envío"), p2);
    auto* re = new QGridLayout(envio);
    comPortes = new QComboBox(envio);
    comPortes->setObjectName(QStringLiteral("comPortes"));
    comPortes->addItems(EntradasPortes());
    comPortes->setCurrentIndex(0);
    comPortes->setMinimumHeight(32);
    re->addWidget(new QLabel(QStringLiteral("Portes:"), envio), 0, 0);
    re->addWidget(comPortes, 0, 1);
    ColocarCamposCliente(*this, r2, re, {37, ccCodigoPostalEnvio, 39, 40, 41}, compuestos, 1);
    connect(comPortes, &QComboBox::activated, this, [this] { alCambiar(); });
    r2->addWidget(envio, 0, 0, 1, 2);
    auto* varios = new QGroupBox(QStringLiteral("Varios"), p2);
    auto* rv = new QGridLayout(varios);
    ColocarCamposCliente(*this, r2, rv, {ccAntiguedad, ccRiesgo, ccAviso}, compuestos, 0);
    r2->addWidget(varios, 1, 0, 1, 2);

    // The "Plantilla" button stands before "duplicar".
    AnadirBotonPlantilla(toolFichero, QStringLiteral("Plantilla"), QStringLiteral("Plantilla Documento"),
                         [this] { botonExtra(QStringLiteral("Plantilla")); });

    // The history tabs.
    PestanasHistorial::Registro reg{[this] { return textoCampo(ccCodigo); },
                                    [this] { return textoCampo(ccRazonSocial); },
                                    [this] { return HayRegistros() && !EnAlta(); }};
    historial = new PestanasHistorial(DescripcionHistorialCliente(AjustesImportesEmpresa()), reg, this);
    historial->paginas = {3, 4, 5};
    historial->crear(rejilla(3), rejilla(4), rejilla(5));
}

// ------------------------------------------------------------------ reading and writing

void frmClientes::leerExtra(const dao::Recordset& rs)
{
    // Postal codes in five digits, the tip with the discount decimals.
    campo(ccCodigoPostal)->setText(FormatearValor(rs(QStringLiteral("Codigo Postal")).toInt(), 99));
    campo(ccCodigoPostalBanco)->setText(FormatearValor(rs(QStringLiteral("Codigo Postal Banco")).toInt(), 99));
    campo(ccCodigoPostalEnvio)->setText(FormatearValor(rs(QStringLiteral("Codigo Postal Envio")).toInt(), 99));
    campo(ccPropina)->setText(FormatearValor(rs(QStringLiteral("Propina")).toDouble(), 4));
    Observaciones->setPlainText(FormatearValor(rs(QStringLiteral("Observaciones"))));
    for (const BusquedaCliente& b : kBusquedasCliente) {
        // No zone, agent or method chosen (empty or 0) names nothing: only a
        // code that is given and missing is marked.
        const QVariant codigo = rs(columnaDe(b.indice));
        const bool sinCodigo = codigo.isNull() || codigo.toString().trimmed().isEmpty() || codigo.toString() == QLatin1String("0");
        etiNombre[b.indice]->setText(sinCodigo ? QString()
                                               : LeerCampoTabla(QString::fromUtf8(b.tabla), codigo,
                                                                QStringLiteral("Nombre"), false, true));
    }
    // A regime other than the three keeps the list as it was.
    if (const int e = EntradaImpuestos(rs(QStringLiteral("Impuestos"))); e >= 0)
        comImpuestos->setCurrentIndex(e);
    comPortes->setCurrentIndex(EntradaPortes(rs(QStringLiteral("Portes"))));
    cSMS->setChecked(LeerPublicidad(rs(QStringLiteral("Publicidad"))));
    const QString ruta = textoCampo(ccImagen);
    imagen_ = ruta.isEmpty() || !QFileInfo::exists(RutaEnDatos(ruta)) ? QImage() : QImage(RutaEnDatos(ruta));
    mostrarImagen();
    mostrarOtraMoneda();
}

void frmClientes::limpiarExtra()
{
    Observaciones->clear();
    for (auto& [i, l] : etiNombre)
        l->clear();
    comImpuestos->setCurrentIndex(1);
    comPortes->setCurrentIndex(0);
    imagen_ = QImage();
    mostrarImagen();
    etiEuro43->clear();
}

void frmClientes::habilitarExtra(bool activo)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Observaciones, comImpuestos, comPortes, ImagenCliente, btnAbrir,
                                                      btnEditar, btnBorrar, btnAnotaciones, cmdCalculoIban, cmdPegar})
        w->setEnabled(activo);
    for (auto& [i, b] : btnBuscar)
        b->setEnabled(activo);
    for (auto& [i, b] : btnSMS)
        b->setEnabled(activo);
    for (auto& [i, l] : etiNombre)
        l->setEnabled(activo);
    historial->habilitar(activo);
}

void frmClientes::valoresPorDefecto()
{
    campo(ccTarifa)->setText(QStringLiteral("1"));
    campo(ccTablaDescuento)->setText(QStringLiteral("0"));
    campo(ccDescuentoPP)->setText(QStringLiteral("0"));
    campo(ccPropina)->setText(QStringLiteral("0"));
    campo(ccCopias)->setText(QStringLiteral("1"));
    comImpuestos->setCurrentIndex(1);
    comPortes->setCurrentIndex(0);
    campo(ccAntiguedad)->setText(FormatearValor(Hoy()));
    // A new customer has not accepted advertising until asked.
    cSMS->setChecked(false);
}

bool frmClientes::comprobarAntesDeGuardar()
{
    auto rechazar = [this](const QString& motivo, int indice) {
        Mensaje(motivo, Botones::Aceptar, Icono::Critico, descripcion().titulo);
        if (QLineEdit* c = campo(indice)) {
            tabFichero->setCurrentIndex(indice == ccNif ? 0 : 1);
            c->setFocus();
        }
        return false;
    };
    if (const QString e = ErrorIdentificacionFiscal(textoCampo(ccNif)); !e.isEmpty())
        return rechazar(e, ccNif);
    const CuentaBancaria cuenta{textoCampo(ccEntidad), textoCampo(ccSucursal), textoCampo(ccDC), textoCampo(ccCuenta)};
    if (const QString e = ErrorCuentaBancaria(cuenta); !e.isEmpty())
        return rechazar(e, e == kErrorDigitoControl ? ccDC : ccCuenta);
    if (const QString e = ErrorIban(textoCampo(ccIban).toUpper(), cuenta); !e.isEmpty())
        return rechazar(e, ccIban);
    if (const QString e = ErrorBic(textoCampo(ccBic).toUpper()); !e.isEmpty())
        return rechazar(e, ccBic);
    eraAlta_ = EnAlta();
    return true;
}

void frmClientes::escribirExtra(dao::Recordset& rs)
{
    rs.setValue(QStringLiteral("Observaciones"), Observaciones->toPlainText());
    rs.setValue(QStringLiteral("Tarifa"), ValorAlMenosUno(textoCampo(ccTarifa)));
    rs.setValue(QStringLiteral("Copias"), ValorAlMenosUno(textoCampo(ccCopias)));
    if (comImpuestos->currentIndex() >= 0)
        rs.setValue(QStringLiteral("Impuestos"), CodigoImpuestos(comImpuestos->currentIndex()));
    rs.setValue(QStringLiteral("Portes"), CodigoPortes(comPortes->currentIndex()));
    rs.setValue(QStringLiteral("Publicidad"), cSMS->isChecked());
    rs.setValue(QStringLiteral("NIF"), textoCampo(ccNif).toUpper());
    rs.setValue(QStringLiteral("IBAN"), textoCampo(ccIban).toUpper());
    rs.setValue(QStringLiteral("BIC"), textoCampo(ccBic).toUpper());
    // The picture shown is filed as a 500 × 500 bitmap under the company's
    // customers folder, named by the code; a path whose picture is not shown
    // (its file has gone) is kept as typed and nothing is filed.
    const QString ruta = textoCampo(ccImagen);
    if (ruta.isEmpty())
        rs.setValue(QStringLiteral("Archivo Imagen"), QString());
    else if (!imagen_.isNull())
        rs.setValue(QStringLiteral("Archivo Imagen"),
                    GuardarImagenEscalada(ruta, textoCampo(ccCodigo), imagen_, QStringLiteral("CLIENTES"),
                                          kLadoImagenCliente, kLadoImagenCliente, false, CodigoEmpresa));
}

void frmClientes::despuesDeGuardar()
{
    // A customer added for the point of sale goes back to it at once.
    if (AltaTPV && eraAlta_)
        devolverAlTpv(textoCampo(ccCodigo));
    eraAlta_ = false;
}

QString frmClientes::avisoEliminar(const QVariant& clave)
{
    return AvisoDocumentosCliente(DocumentosDelCliente(BaseDatosEmpresaAbierta, clave.toInt()));
}

void frmClientes::despuesDeLeer()
{
    historial->limpiarTodo();
}

// ------------------------------------------------------------------ opening modes

bool frmClientes::activarModo()
{
    if (!AltaTPV)
        return false;
    // The new customer is started once: coming back from a dialog keeps
    // what was typed, and a cancelled add is not started again.
    if (!altaTpvIniciada_) {
        altaTpvIniciada_ = true;
        for (int i = descripcion().pestanasRegistro; i < tabFichero->count(); ++i)
            tabFichero->setTabEnabled(i, false);
        nuevo_registro();
        campo(ccRazonSocial)->setFocus();
    }
    return true;
}

void frmClientes::devolverAlTpv(const QString& codigo)
{
    Resultado1 = codigo;
    Eleccion = true;
    cerrandoTpv_ = true;
    QTimer::singleShot(0, this, [this] { close(); });
}

// ------------------------------------------------------------------ field entry

void frmClientes::salirDeCampo(int indice)
{
    if (cargando())
        return;
    try {
        switch (indice) {
        case ccRazonSocial:
            salirRazonSocial();
            break;
        case ccCodigoPostal:
        case ccCodigoPostalBanco:
            if (ajusteSiCliente("Opciones", "ComprobarProvincia"))
                AsignarProvinciaCodigoPostal(campo(indice),
                                             campo(indice == ccCodigoPostal ? ccProvincia : ccProvinciaBanco));
            break;
        case ccNif:
            // A typed NIF is checked unless the check is switched off.
            if (!textoCampo(ccNif).isEmpty()
                && LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ComprobarNIF")) != QLatin1String("No")) {
                campo(ccNif)->setText(textoCampo(ccNif).toUpper());
                if (const QString e = ErrorIdentificacionFiscal(textoCampo(ccNif)); !e.isEmpty())
                    Mensaje(e, Botones::Aceptar, Icono::Critico);
            }
            break;
        case ccZona:
        case ccRepresentante:
        case ccFormaPago:
            for (const BusquedaCliente& b : kBusquedasCliente)
                if (b.indice == indice)
                    OfrecerAltaCodigo(BaseDatosEmpresaAbierta, campo(indice), etiNombre[indice],
                                      QString::fromUtf8(b.tabla), QStringLiteral("Nombre"));
            BorrarMensajeEstado();
            break;
        case ccImagen:
            CargarImagen();
            break;
        case ccDescuentoPP:
        case ccRiesgo:
        case ccPropina:
            if (!textoCampo(indice).isEmpty())
                campo(indice)->setText(FormatearValor(float(ConvertirTextoASingle(textoCampo(indice)))));
            break;
        case ccEntidad: {
            const QString entidad = textoCampo(ccEntidad);
            if (textoCampo(ccBic).isEmpty())
                campo(ccBic)->setText(BuscarBic(entidad, true));
            if (textoCampo(ccBanco).isEmpty())
                campo(ccBanco)->setText(NombreBanco(entidad));
            break;
        }
        case ccCuenta:
            salirCuenta();
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        // A lookup that cannot be made is told; the field stays as typed and
        // the save checks again.
        MostrarError(e);
    }
}

void frmClientes::salirRazonSocial()
{
    if (!AltaTPV || !EnAlta() || !ajusteSiCliente("OpcionesTPV", "ActivarBusquedaRazonSocial"))
        return;
    const QString nombre = textoCampo(ccRazonSocial).trimmed();
    if (nombre.isEmpty())
        return;
    const std::vector<ClienteNombrado> hallados = ClientesConRazonSocial(BaseDatosEmpresaAbierta, nombre);
    if (hallados.empty())
        return;
    QString codigo = QString::number(hallados.front().codigo);
    if (hallados.size() > 1) {
        // Several customers share the name: the user says which one, or none
        // to go on adding a new customer.
        QString texto = QStringLiteral("Hay %1 clientes con la razón social %2:\n").arg(hallados.size()).arg(nombre);
        for (const ClienteNombrado& c : hallados)
            texto += QStringLiteral("\n%1 - %2  NIF: %3  %4").arg(c.codigo).arg(c.razonSocial, c.nif, c.poblacion);
        texto += QStringLiteral("\n\nEscriba el código del cliente elegido, o déjelo vacío para dar de alta uno nuevo.");
        const std::optional<QString> r = PedirTextoDialogo(texto, descripcion().titulo, codigo);
        if (!r || r->trimmed().isEmpty())
            return;
        const qint32 elegido = ConvertirTextoALong(r->trimmed());
        const auto it = std::find_if(hallados.begin(), hallados.end(),
                                     [elegido](const ClienteNombrado& c) { return c.codigo == elegido; });
        if (it == hallados.end()) {
            Mensaje(QStringLiteral("El código %1 no es de ninguno de esos clientes.").arg(r->trimmed()),
                    Botones::Aceptar, Icono::Informacion, descripcion().titulo);
            return;
        }
        codigo = QString::number(it->codigo);
    }
    // The customer chosen is shown and handed to the point of sale; the new
    // customer only had the name typed.
    cancela_registro();
    if (buscarYMostrar(codigo))
        devolverAlTpv(textoCampo(ccCodigo));
}

void frmClientes::salirCuenta()
{
    ComprobarCuentaAlSalir(campo(ccEntidad), campo(ccSucursal), campo(ccDC), campo(ccCuenta));
}

void frmClientes::mostrarOtraMoneda()
{
    MostrarOtraMonedaFicha(etiEuro43, textoCampo(ccRiesgo));
}

// ------------------------------------------------------------------ tools

void frmClientes::cmdPegar_Click()
{
    Observaciones->setPlainText(Observaciones->toPlainText() +
                                LineaMedidas(Hoy(), txtPeso->text(), txtAltura->text(), txtIMC->text()));
}

void frmClientes::cmdCalculoIban_Click()
{
    if (const std::optional<QString> prefijo = PedirPrefijoIban(
            textoCampo(ccEntidad) + textoCampo(ccSucursal) + textoCampo(ccDC) + textoCampo(ccCuenta),
            descripcion().titulo))
        campo(ccIban)->setText(*prefijo);
}

void frmClientes::btnAnotaciones_Click()
{
    frmAnotaciones notas(this);
    notas.fichero = kTablaClientes;
    notas.codigo = textoCampo(ccCodigo);
    notas.exec();
}

void frmClientes::envia_sms(const QString& telefono)
{
    if (QPushButton* b = qobject_cast<QPushButton*>(sender()))
        b->setDown(true);
    AbrirVentanaSms(telefono);
    if (QPushButton* b = qobject_cast<QPushButton*>(sender()))
        b->setDown(false);
}

void frmClientes::mostrarImagen()
{
    MostrarImagenFicha(ImagenCliente, imagen_);
}

bool frmClientes::CargarImagen()
{
    return CargarImagenFicha(textoCampo(ccImagen), imagen_, ImagenCliente);
}

void frmClientes::btnAbrir_Click()
{
    const QString f = ElegirImagenFicha(textoCampo(ccImagen));
    if (f.isEmpty())
        return;
    campo(ccImagen)->setText(f);
    CargarImagen();
}

void frmClientes::btnEditar_Click()
{
    const QString ruta = textoCampo(ccImagen);
    if (!ruta.isEmpty())
        EjecutarShell(RutaEnDatos(ruta));
}

void frmClientes::btnBorrar_Click()
{
    campo(ccImagen)->clear();
    CargarImagen();
}

void frmClientes::PlantillaDocumento()
{
    AperturaVentana a;
    a.tabla = kTablaClientes;
    a.CodigoBusqueda = textoCampo(ccCodigo);
    a.modal = true;
    AbrirVentanaRegistrada(QStringLiteral("frm_Documentos"), a);
}

void frmClientes::botonExtra(const QString& clave)
{
    if (clave == QLatin1String("Plantilla"))
        PlantillaDocumento();
}

// ------------------------------------------------------------------ keys

QString frmClientes::columnaDe(int indice) const
{
    for (const CampoFichero& c : descripcion().campos)
        if (c.indice == indice)
            return c.columna;
    return QString();
}

bool frmClientes::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonDblClick) {
        if (objeto == campo(ccEmail) && !textoCampo(ccEmail).isEmpty())
            EjecutarShell(QStringLiteral("mailto:") + textoCampo(ccEmail));
        else if (objeto == campo(ccWeb) && !textoCampo(ccWeb).isEmpty())
            EjecutarShell(textoCampo(ccWeb));
        else if (objeto == ImagenCliente && ImagenCliente->isEnabled())
            btnAbrir_Click();
    } else if (evento->type() == QEvent::FocusIn) {
        // A measurement still at its starting "0" is emptied to be typed over.
        for (QLineEdit* t : {txtPeso, txtAltura, txtIMC})
            if (objeto == t && t->text() == QLatin1String("0"))
                t->clear();
        // A code of another table tells how to search it while it has the focus.
        for (const BusquedaCliente& b : kBusquedasCliente)
            if (objeto == campo(b.indice))
                MostrarMensajeEstado(QString::fromUtf8(b.pista));
    }
    return VentanaFichero::eventFilter(objeto, evento);
}

bool frmClientes::teclaExtra(QKeyEvent* evento)
{
    QWidget* foco = QApplication::focusWidget();
    const bool sinModificador = !(evento->modifiers() & ~Qt::KeypadModifier);
    if (evento->key() == Qt::Key_F4) {
        for (auto& [i, b] : btnBuscar)
            if (foco == campo(i)) {
                b->click();
                return true;
            }
    }
    if (evento->key() == Qt::Key_F10 && sinModificador) {
        btnAnotaciones_Click();
        return true;
    }
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && sinModificador) {
        if (foco == Observaciones) {
            // Written notes take a new line (outside a quick add); empty ones move on.
            if (!Observaciones->toPlainText().isEmpty() && AltaRapida.isEmpty() && !AltaTPV)
                Observaciones->insertPlainText(QStringLiteral("\n"));
            else
                MoverFoco(Observaciones, true);
            return true;
        }
        if (foco == campo(ccAviso)) {
            PreguntarGuardarUltimoCampo(*this);
            return true;
        }
    }
    if (foco == txtPeso || foco == txtAltura || foco == txtIMC) {
        // The measurement boxes are no record fields: the record keys pass by them.
        if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
            MoverFoco(foco, true);
            return true;
        }
    }
    return historial->tecla(tabFichero->currentIndex(), evento);
}

// ------------------------------------------------------------------ openers

std::optional<QString> AbrirAltaClienteTpvVentana()
{
    auto* v = new frmClientes;
    const QPointer<frmClientes> viva = v;
    v->AltaTPV = true;
    v->setWindowModality(Qt::ApplicationModal);
    EsperarVentanaModal(v);
    if (!viva)
        return std::nullopt;
    std::optional<QString> r;
    if (v->Eleccion && !v->Resultado1.isEmpty())
        r = v->Resultado1;
    delete v;
    return r;
}

void RegistrarVentanaSms(AbridorSms abridor)
{
    abridorSmsCliente() = std::move(abridor);
}

void AbrirVentanaSms(const QString& destinatario)
{
    if (!abridorSmsCliente()) {
        Mensaje(TextoVentanaNoDisponible(QStringLiteral("frmUtiSMS")));
        return;
    }
    abridorSmsCliente()(destinatario);
}

} // namespace brv

/*
 * Turns document data into the texts, numbers and descriptions a document window shows, and typed
 * texts back into values, without touching a widget. A kind's name becomes a set of words from
 * which messages and button hints are put together, and buttons shared with the record window take
 * their texts from its function. The field and column builders return plain descriptions, and the
 * format they carry is what TextoValor and ValorDeTexto switch on in each direction. Nothing is
 * remembered between calls, except that column widths go through the settings.
 */
#include "ui/LogicaDocumento.h"

#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"
#include "platform/settings/Configuracion.h"
#include "printing/modImportes.h"
#include "schema/ClasesDocumento.h"

#include <cmath>

namespace brv {

// ------------------------------------------------------------------ the kind

TextosClaseDocumento TextosDocumento(const QString& clase)
{
    // The name is kept as it came, because texto(1) looks up the header table with it; the words
    // are built from a singular copy.
    TextosClaseDocumento t;
    t.clase = clase;
    // The first word goes to the singular; so does the adjective of the
    // rectifying kinds ("Factura Rectificativa de Venta").
    QString singular = PasarASingular(clase);
    singular.replace(QStringLiteral(" Rectificativas "), QStringLiteral(" Rectificativa "));
    t.palabras = PalabrasRegistro::Para(singular, Genero::Masculino);
    return t;
}

// The stored noun ends in the blank that PalabrasRegistro::Para adds, and text 2 cuts exactly that
// one character. The words must therefore have been filled by TextosDocumento first, since an
// empty noun has nothing to cut. The other pieces keep their blank so they can be joined directly.
QString TextosClaseDocumento::texto(int numero) const
{
    switch (numero) {
    case 1: return CabeceraDocumento(clase);
    case 2: return palabras.Sustantivo.chopped(1);
    case 3: return palabras.ArticuloDel;
    case 4: return palabras.ArticuloUn;
    case 5: return palabras.ArticuloEl;
    case 6: return palabras.Mostrado;
    case 7: return palabras.Primer;
    case 8: return palabras.Ultimo;
    case 9: return palabras.Nuevo;
    case 10: return QStringLiteral("Numero");
    default: return QString();
    }
}

QString DocumentoNoEncontrado(const TextosClaseDocumento& t, const QString& numero)
{
    // Text 5 brings its own blank after the article, while text 2 has none, so the blank before
    // "con" is written here.
    return QStringLiteral("No se encontró ") + t.texto(5) + t.texto(2) + QStringLiteral(" con número ") + numero;
}

// ------------------------------------------------------------------ the number

QString TextoNumeroDocumento(qint32 numero)
{
    // Seven is a minimum width: 500043 becomes "0500043", and a longer number keeps all its
    // digits.
    return QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0'));
}

PartesNumero SepararNumero(qint32 numero)
{
    // The cut works on the padded text, so 500043 gives "05" and "00043", and 43 gives "00" and
    // "00043". The two parts cover the number exactly only while it has no more than seven digits.
    const QString t = TextoNumeroDocumento(numero);
    return {t.left(2), t.right(5)};
}

qint32 UnirNumero(const QString& serie, const QString& contador)
{
    // A series or counter typed short is padded first: "5" and "43" are
    // the 43rd document of series 5, not number 543.
    const QString s = serie.trimmed();
    const QString c = contador.trimmed();
    // Only two empty fields give 0 here. With one empty, that part becomes zeros: series "5" alone
    // gives 500000, counter "43" alone gives 43.
    if (s.isEmpty() && c.isEmpty())
        return 0;
    // "5" and "43" become "05" and "00043", read together as 500043. The padding never shortens a
    // text, so the series keeps its place only if the counter has at most five characters.
    return ConvertirTextoALong(s.rightJustified(2, QLatin1Char('0')) + c.rightJustified(5, QLatin1Char('0')));
}

// ------------------------------------------------------------------ toolbar and keys

TextosBoton TextosBotonDocumento(const QString& clave, const PalabrasRegistro& p)
{
    TextosBoton t;
    if (clave == QLatin1String("imprimir"))
        t = {QStringLiteral("Imprimir"), QStringLiteral("Imprimir (Ctrl+I)"),
             QStringLiteral("Imprime el ") + p.Sustantivo + QStringLiteral("según el formato de impresión elegido.")};
    else if (clave == QLatin1String("etiquetas"))
        t = {QStringLiteral("Etiquetas"), QStringLiteral("Etiquetas (Ctrl+T)"),
             QStringLiteral("Imprime etiquetas ") + p.ArticuloDel + p.Sustantivo + QStringLiteral("actual.")};
    else
        t = TextosBotonFichero(clave, p);
    // The record window's hints for "cancelar" and "siguiente" end with the noun and its blank;
    // trimming here covers them without changing that function.
    t.pista = t.pista.trimmed();
    return t;
}

AccionDocumento AccionDeTeclaDocumento(int tecla, Qt::KeyboardModifiers modificadores)
{
    // These keys are tested before any modifier, so Shift+F5 acts like F5. The keypad's + must be
    // told apart from the main one, which falls through and ends as Ninguna, leaving it free for
    // typing.
    switch (tecla) {
    case Qt::Key_F1: return AccionDocumento::Ayuda;
    case Qt::Key_F4: return AccionDocumento::BuscarCampo;
    case Qt::Key_F5: return AccionDocumento::NuevaLinea;
    case Qt::Key_F11: return AccionDocumento::Ficha;
    case Qt::Key_F12: return AccionDocumento::Lista;
    case Qt::Key_Plus:
        if (modificadores & Qt::KeypadModifier)
            return AccionDocumento::NuevaLinea;
        break;
    default: break;
    }
    // The keypad flag is dropped before comparing, so an arrow that carries it still matches. The
    // comparison is for equality, so Ctrl+Alt+G does nothing, and Ctrl+Shift reaches only the two
    // arrows below.
    const Qt::KeyboardModifiers m = modificadores & ~Qt::KeypadModifier;
    if (m == Qt::ControlModifier) {
        switch (tecla) {
        case Qt::Key_G: return AccionDocumento::Guardar;
        case Qt::Key_C: return AccionDocumento::Cancelar;
        case Qt::Key_D: return AccionDocumento::Anadir;
        case Qt::Key_M: return AccionDocumento::Eliminar;
        case Qt::Key_Left: return AccionDocumento::Anterior;
        case Qt::Key_Right: return AccionDocumento::Siguiente;
        case Qt::Key_N: return AccionDocumento::NuevaLinea;
        case Qt::Key_E: return AccionDocumento::EliminarLinea;
        case Qt::Key_Z: return AccionDocumento::Actualizar;
        case Qt::Key_B: return AccionDocumento::Buscar;
        case Qt::Key_I: return AccionDocumento::Imprimir;
        case Qt::Key_T: return AccionDocumento::Etiquetas;
        case Qt::Key_S: return AccionDocumento::Salir;
        default: break;
        }
    } else if (m == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (tecla == Qt::Key_Left)
            return AccionDocumento::Primero;
        if (tecla == Qt::Key_Right)
            return AccionDocumento::Ultimo;
    }
    return AccionDocumento::Ninguna;
}

bool TeclaConsumida(AccionDocumento accion)
{
    // The actions listed here let the key travel on; a new AccionDocumento value is consumed
    // unless it is added to them.
    switch (accion) {
    case AccionDocumento::Ninguna:
    case AccionDocumento::Ayuda:
    case AccionDocumento::BuscarCampo:
    case AccionDocumento::Ficha:
    case AccionDocumento::Lista:
        return false;
    default:
        return true;
    }
}

QString PistaTemporizador(int indice)
{
    switch (indice) {
    case 4: return QStringLiteral("  F4 Buscar Cliente ");
    case 6: return QStringLiteral("  F4 Buscar Representante ");
    case 8: return QStringLiteral("  F4 Buscar Forma de Pago ");
    case 9: return QStringLiteral("  F4 Buscar Artículo ");
    case 10: return QStringLiteral("  F4 Buscar Tarifa ");
    case 11: return QStringLiteral("  F4 Buscar Descuentos ");
    case 12: return QStringLiteral("  F12 Terminar Introducción de Artículos ");
    case 14: return QStringLiteral("  F4 Preguntar Cajas ");
    default: return QString();
    }
}

// ------------------------------------------------------------------ window, pictures, widths

int GananciaAltura(int alturaPrincipalTwips, int alturaVentanaTwips)
{
    // With a main window of 9000 twips and a window of 7000, the gain is 300 and is returned. At
    // 8900 it is exactly 200, which is not enough, so the result is 0; negative gains also end as
    // 0.
    const int ganancia = alturaPrincipalTwips - alturaVentanaTwips - 1700;
    return ganancia > 200 ? ganancia : 0;
}

int NumeroImagenMoneda(const QString& ajuste, int cuantas)
{
    // An empty setting means picture 1 without any conversion. Numbers outside 1 to `cuantas` fall
    // back to 1 too, so the result can be used as a picture number directly, provided there is at
    // least one.
    const int n = ajuste.isEmpty() ? 1 : ConvertirTextoAInteger(ajuste);
    return n >= 1 && n <= cuantas ? n : 1;
}

namespace {

QString claveAncho(const QString& sufijo, int columna)
{
    // Column 3 with suffix "X" gives "AnchoCol3X". Reading and writing both build the key here, so
    // a change to its form would orphan the widths already stored.
    return QStringLiteral("AnchoCol%1%2").arg(columna).arg(sufijo);
}

} // namespace

std::vector<int> AnchosColumnas(const QString& sufijo, const std::vector<int>& defecto)
{
    std::vector<int> r;
    r.reserve(defecto.size());
    for (size_t n = 0; n < defecto.size(); ++n) {
        const QString guardado = LeerConfiguracion(QStringLiteral("Opciones"), claveAncho(sufijo, int(n)));
        // An empty setting is told apart from "0": the first takes the default, the second keeps
        // the column hidden. Negative stored widths are raised to 0.
        r.push_back(guardado.isEmpty() ? defecto[n] : std::max(0, ConvertirTextoALong(guardado)));
    }
    return r;
}

void GuardarAnchosColumnas(const QString& sufijo, const std::vector<int>& anchos)
{
    // The key uses the position from 0, so inserting or moving a column makes stored widths apply
    // to different columns.
    for (size_t n = 0; n < anchos.size(); ++n)
        GuardarConfiguracion(QStringLiteral("Opciones"), claveAncho(sufijo, int(n)), QString::number(anchos[n]));
}

// ------------------------------------------------------------------ header fields and line columns

QString TextoValor(const QVariant& valor, FormatoCampo formato, int moneda)
{
    // A null value shows as empty rather than as the 0 or the blank date a conversion would
    // produce.
    if (valor.isNull() || !valor.isValid())
        return QString();
    // Numbers are converted to the type their format needs before FormatearValor sees them, since
    // its result depends on the variant it gets. Only Moneda uses the document's currency; the
    // quantity, discount and five-digit formats pass fixed format codes instead.
    switch (formato) {
    case FormatoCampo::Texto: return valor.toString();
    case FormatoCampo::Fecha: return FormatearValor(valor);
    case FormatoCampo::Codigo: return FormatearValor(QVariant(valor.toLongLong()));
    case FormatoCampo::CincoDigitos: return FormatearValor(QVariant(qint32(valor.toLongLong())), 99);
    case FormatoCampo::Cantidad: return FormatearValor(QVariant(valor.toDouble()), 3);
    case FormatoCampo::Descuento: return FormatearValor(QVariant(valor.toDouble()), 4);
    case FormatoCampo::Moneda: return FormatearValor(QVariant(valor.toDouble()), moneda);
    case FormatoCampo::Plano: return FormatearValor(QVariant(valor.toDouble()));
    }
    return valor.toString();
}

QString MuestraFormato(FormatoCampo formato)
{
    // The samples use two decimals for amounts whatever the document's currency. Dates, codes and
    // five-digit numbers return an empty sample just as text does, so a caller needs another width
    // for them.
    switch (formato) {
    case FormatoCampo::Moneda: return FormatearDecimales(99999.99, 2);
    case FormatoCampo::Cantidad: return FormatearDecimales(9999.99, 2);
    case FormatoCampo::Descuento: return FormatearDecimales(99.99, 2);
    case FormatoCampo::Plano: return FormatearDecimales(21.5, 1);
    default: return QString();
    }
}

QVariant ValorDeTexto(const QString& texto, FormatoCampo formato)
{
    // Codes are read as whole numbers and the decimal formats as fractional ones. A date is handed
    // back as the typed text, neither parsed nor checked here.
    switch (formato) {
    case FormatoCampo::Codigo:
    case FormatoCampo::CincoDigitos:
        return ConvertirTextoALong(texto);
    case FormatoCampo::Cantidad:
    case FormatoCampo::Descuento:
    case FormatoCampo::Moneda:
    case FormatoCampo::Plano:
        return ConvertirTextoASingle(texto);
    case FormatoCampo::Texto:
    case FormatoCampo::Fecha:
        break;
    }
    return texto;
}

int EntradaDeValor(const CampoDocumento& campo, const QVariant& valor)
{
    // The position found in `valores` is also the position in `entradas`, so both lists must run
    // in parallel. With values "A", "B", "C", a stored "B" gives 1 and "X" gives entradaOtros. A
    // null value compares as "", and the first of two equal values wins.
    const QString v = valor.toString();
    for (int i = 0; i < campo.valores.size(); ++i)
        if (campo.valores.at(i) == v)
            return i;
    return campo.entradaOtros;
}

CampoDocumento CampoTexto(int indice, const QString& columna, const QString& etiqueta, ZonaCampo zona, int pagina,
                          FormatoCampo formato, FiltroCampo filtro)
{
    // The control type stays at its default, Texto, and the field is identified by its index, not
    // by a name.
    CampoDocumento c;
    c.indice = indice;
    c.columna = columna;
    c.etiqueta = etiqueta;
    c.zona = zona;
    c.pagina = pagina;
    c.formato = formato;
    c.filtro = filtro;
    return c;
}

CampoDocumento CampoCodigo(int indice, const QString& columna, const QString& etiqueta, ZonaCampo zona, int pagina,
                           const QString& tabla, const QString& nombre, const QString& consejo, bool listaAlAbrir,
                           const QString& columnaBusqueda)
{
    // Built on CampoTexto with the format and key filter fixed, so a code field shows a whole
    // number and takes numeric typing only.
    CampoDocumento c =
        CampoTexto(indice, columna, etiqueta, zona, pagina, FormatoCampo::Codigo, FiltroCampo::Numerico);
    c.tablaNombre = tabla;
    c.columnaNombre = nombre;
    c.consejoBusqueda = consejo;
    c.listaAlAbrir = listaAlAbrir;
    c.columnaBusqueda = columnaBusqueda;
    return c;
}

CampoDocumento CampoLista(const QString& nombre, const QString& columna, const QString& etiqueta, int pagina,
                          const QStringList& entradas, const QStringList& valores, int entradaOtros)
{
    // No index is set, so it stays at -1 and the control is found by its name. The zone likewise
    // stays at its default, a page of the inner tabs.
    CampoDocumento c;
    c.nombre = nombre;
    c.columna = columna;
    c.etiqueta = etiqueta;
    c.pagina = pagina;
    c.control = ControlCampo::Lista;
    c.entradas = entradas;
    c.valores = valores;
    c.entradaOtros = entradaOtros;
    return c;
}

CampoDocumento CampoCasilla(const QString& nombre, const QString& columna, const QString& etiqueta, int pagina)
{
    CampoDocumento c;
    c.nombre = nombre;
    c.columna = columna;
    c.etiqueta = etiqueta;
    c.pagina = pagina;
    c.control = ControlCampo::Casilla;
    return c;
}

std::vector<ColumnaLinea> ColumnasLineasDocumento()
{
    using P = PapelColumna;
    using F = FormatoCampo;
    // Cost, size and colour are given 2 twips and a blank title, which hides them while their
    // values still travel with the line. Importe has no table column because it is computed, so
    // code that reads or writes lines must skip an empty column name.
    return {
        {QStringLiteral("Artículo"), 1300, true, P::Articulo, F::Texto, QStringLiteral("Articulo")},
        {QStringLiteral("Descripción"), 3000, true, P::Descripcion, F::Texto, QStringLiteral("Descripcion")},
        {QStringLiteral(" "), 2, false, P::Coste, F::Moneda, QStringLiteral("Coste")},
        {QStringLiteral(" "), 2, true, P::Talla, F::Texto, QStringLiteral("Talla")},
        {QStringLiteral(" "), 2, true, P::Color, F::Texto, QStringLiteral("Color")},
        {QStringLiteral("Cantidad"), 800, false, P::Cantidad, F::Cantidad, QStringLiteral("Cantidad")},
        {QStringLiteral("Precio"), 950, false, P::Precio, F::Moneda, QStringLiteral("Precio")},
        {QStringLiteral("Dto."), 600, false, P::Descuento, F::Descuento, QStringLiteral("Descuento")},
        {QStringLiteral("Importe"), 1000, false, P::Importe, F::Moneda, QString()},
        {QStringLiteral("IVA"), 400, false, P::IVA, F::Plano, QStringLiteral("IVA")},
        {QStringLiteral("RE"), 400, false, P::RE, F::Plano, QStringLiteral("RE")},
    };
}

// ------------------------------------------------------------------ the party

ParteDocumento ParteCliente()
{
    ParteDocumento p;
    p.tabla = QStringLiteral("Clientes");
    p.nombre = QStringLiteral("cliente");
    // The three flags decide which extra columns columnas() asks for; `proveedor` stays false.
    p.direccion = p.tarifa = p.representante = true;
    return p;
}

ParteDocumento ParteProveedor()
{
    // Address, rate and agent stay false, so a supplier's record is read with the common columns
    // only.
    ParteDocumento p;
    p.tabla = QStringLiteral("Proveedores");
    p.nombre = QStringLiteral("proveedor");
    p.proveedor = true;
    return p;
}

QString ParteDocumento::titulo(const QString& codigo, const QString& nombreParte) const
{
    // Only the first letter is raised: "cliente" with code 43 gives "Cliente 43. " and then the
    // name. The test for empty protects the access to the first character.
    QString t = nombre;
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    return t + QLatin1Char(' ') + codigo + QStringLiteral(". ") + nombreParte;
}

QStringList ParteDocumento::columnas() const
{
    // A supplier gets these eight columns; a customer gets 21, with eleven for the address and one
    // each for rate and agent. The names must match the table's columns exactly, blanks included.
    QStringList c = {QStringLiteral("Aviso"), QStringLiteral("Riesgo"), QStringLiteral("Razon Social"),
                     QStringLiteral("Portes"), QStringLiteral("Tabla Descuento"), QStringLiteral("Impuestos"),
                     QStringLiteral("Descuento PP"), QStringLiteral("Forma de Pago")};
    if (direccion)
        c << QStringLiteral("Domicilio Envio") << QStringLiteral("Domicilio") << QStringLiteral("Codigo Postal Envio")
          << QStringLiteral("Codigo Postal") << QStringLiteral("Poblacion Envio") << QStringLiteral("Poblacion")
          << QStringLiteral("Provincia Envio") << QStringLiteral("Provincia") << QStringLiteral("Pais Envio")
          << QStringLiteral("Pais") << QStringLiteral("Telefono 1");
    if (tarifa)
        c << QStringLiteral("Tarifa");
    if (representante)
        c << QStringLiteral("Representante");
    return c;
}

QString ParteDocumento::textoRiesgo(double limite, double saldo) const
{
    // Both amounts use the main currency, not the document's. This only words the warning;
    // comparing the balance with the limit is left to the caller.
    const int moneda = MonedaPrincipal;
    return QStringLiteral("Riesgo máximo superado.\nRiesgo máximo del ") + nombre + QStringLiteral(": ")
           + FormatearValor(limite, moneda) + QStringLiteral("\nSaldo actual del ") + nombre + QStringLiteral(": ")
           + FormatearValor(saldo, moneda);
}

// ------------------------------------------------------------------ totals area

TextosTotales TextosTotalesDocumento(const TotalesDocumento& t, const AjustesImportes& aj, int moneda)
{
    // The decimals are looked up once and captured by the lambda, so every amount but the total is
    // shown with the same precision.
    const int dec = aj.decimalesMoneda(moneda);
    const auto importe = [dec](double v) { return FormatearDecimales(v, dec); };
    const auto tipo = [](double v) { return FormatearValor(QVariant(v)); };
    TextosTotales r;
    r.etiImportes[0] = importe(t.imp_comision);
    r.etiImportes[1] = importe(t.imp_bruto);
    r.etiImportes[2] = importe(t.imp_dtoslin);
    r.etiImportes[3] = importe(t.imp_dtopp);
    r.etiImportes[4] = importe(t.imp_neto);
    r.etiImportes[5] = importe(t.imp_baseim);
    r.etiImportes[6] = importe(t.imp_iva);
    r.etiImportes[7] = importe(t.imp_re);
    // The total has its own number of decimals, which may differ from that of the amounts above.
    r.etiImportes[8] = FormatearDecimales(t.imp_total, aj.NumDecimalesTotalDocumento);
    r.etiEuro8 = ImporteEnOtraMoneda(t.imp_total, moneda, aj);
    for (const FilaDesglose& f : FilasDesglose(t.desglose)) {
        std::array<QString, 5> fila;
        fila[0] = importe(f.base);
        // A breakdown row may lack VAT or surcharge. Its cells then stay empty instead of showing
        // a zero rate, and the test must come before the values are read.
        if (f.iva) {
            fila[1] = tipo(f.iva->tipo);
            fila[2] = importe(f.iva->cuota);
        }
        if (f.recargo) {
            fila[3] = tipo(f.recargo->tipo);
            fila[4] = importe(f.recargo->cuota);
        }
        r.filasBases.push_back(fila);
    }
    return r;
}

} // namespace brv

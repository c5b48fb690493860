/*
 * Sends every request through one replaceable provider and turns its answer into the simple
 * results callers want. The helpers fill in a PeticionDialogo, and mostrar completes the title and
 * calls the installed provider. One must be installed before the first box is shown. The provider
 * and the default title are shared by the whole process and have no lock.
 */
#include "core/Dialogos.h"

#include <stdexcept>

namespace brv {
namespace {

std::unique_ptr<ProveedorDialogos>& proveedor()
{
    // Built on first use, so it exists even if another file's static initialisation gets here
    // first.
    static std::unique_ptr<ProveedorDialogos> p;
    return p;
}

QString& titulo()
{
    static QString t = QStringLiteral("Brinvaloto");
    return t;
}

RespuestaDialogo mostrar(PeticionDialogo p)
{
    // The request is taken by value, so the default title is filled in without touching the
    // caller's copy.
    if (p.titulo.isEmpty())
        p.titulo = titulo();
    if (!proveedor())
        throw std::logic_error("No hay quien muestre los diálogos: " + p.texto.toStdString());
    return proveedor()->mostrar(p);
}

} // namespace

std::unique_ptr<ProveedorDialogos> InstalarProveedorDialogos(std::unique_ptr<ProveedorDialogos> nuevo)
{
    // After the swap `nuevo` holds the former provider, which passes to the caller; installing a
    // null pointer leaves none.
    std::swap(proveedor(), nuevo);
    return nuevo;
}

RespuestaDialogo MostrarDialogo(const PeticionDialogo& peticion) { return mostrar(peticion); }

void RestablecerPuntero()
{
    if (proveedor())
        proveedor()->restablecerPuntero();
}

QString TituloAplicacion() { return titulo(); }
void FijarTituloAplicacion(const QString& t) { titulo() = t; }

Respuesta Mensaje(const QString& texto, Botones botones, Icono icono, const QString& t)
{
    PeticionDialogo p;
    p.tipo = PeticionDialogo::Tipo::Mensaje;
    p.texto = texto;
    p.botones = botones;
    p.icono = icono;
    p.titulo = t;
    return mostrar(p).boton;
}

bool PreguntaSiNo(const QString& texto, const QString& t)
{
    // Any other answer, such as closing the box, counts as no.
    return Mensaje(texto, Botones::SiNo, Icono::Pregunta, t) == Respuesta::Si;
}

std::optional<QString> PedirTextoDialogo(const QString& pregunta, const QString& t,
                                         const QString& valorInicial, bool oculto)
{
    RespuestaDialogo r = mostrar(PeticionDialogo::Texto(pregunta, t, valorInicial, oculto));
    // An accepted empty text is still returned as a text, so callers can tell it from a cancel.
    if (r.boton == Respuesta::Cancelar || r.boton == Respuesta::Cerrar)
        return std::nullopt;
    return r.texto;
}

static QString fichero(PeticionDialogo::Tipo tipo, const QString& t, const QString& inicial, const QString& filtro)
{
    PeticionDialogo p;
    p.tipo = tipo;
    p.texto = t;
    // The caption goes in both fields: an empty title is replaced by the application title in
    // mostrar, while the text stays as given.
    p.titulo = t;
    p.valorInicial = inicial;
    p.filtro = filtro;
    RespuestaDialogo r = mostrar(p);
    return (r.boton == Respuesta::Cancelar || r.boton == Respuesta::Cerrar) ? QString() : r.texto;
}

QString ElegirFicheroAbrir(const QString& t, const QString& carpeta, const QString& filtro)
{
    return fichero(PeticionDialogo::Tipo::AbrirFichero, t, carpeta, filtro);
}

QStringList ElegirFicherosAbrir(const QString& t, const QString& carpeta, const QString& filtro)
{
    const QString elegidos = fichero(PeticionDialogo::Tipo::AbrirFicheros, t, carpeta, filtro);
    // The paths come one a line. Skipping empty parts makes the "" of a cancelled dialog an empty
    // list rather than a list with one empty path.
    return elegidos.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString ElegirFicheroGuardar(const QString& t, const QString& nombre, const QString& filtro)
{
    return fichero(PeticionDialogo::Tipo::GuardarFichero, t, nombre, filtro);
}

QString ElegirCarpetaDialogo(const QString& t, const QString& carpeta)
{
    return fichero(PeticionDialogo::Tipo::Carpeta, t, carpeta, QString());
}

QString ElegirColorDialogo(const QString& t, const QString& inicial)
{
    return fichero(PeticionDialogo::Tipo::Color, t, inicial, QString());
}

} // namespace brv

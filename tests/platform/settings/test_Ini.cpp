// INI files against files written by hand, as the Windows private-profile
// routines read and write them.

#include "apoyo/Entorno.h"
#include "platform/Errores.h"
#include "platform/settings/Ini.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace brv;

namespace {

void escribir(const QString& ruta, const QByteArray& contenido)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
}

QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(Ini, LeeComoLasRutinasDeWindows)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ini = carpeta.ruta("lista.ini");
    escribir(ini, "; definicion de lista\r\n"
                  "[General]\r\n"
                  "Titulo = Clientes de Bilbao  \r\n"
                  "Tabla=Clientes\r\n"
                  "Vacia=\r\n"
                  "Comillas=\"  con blancos  \"\r\n"
                  "Simples='x'\r\n"
                  ";Oculta=no\r\n"
                  "Tabla=Segunda\r\n"
                  "[ Campos ]\r\n"
                  "Campo1=Nombre\r\n"
                  "[general]\r\n"
                  "Otra=no se lee\r\n");
    struct Caso { const char* seccion; const char* clave; const char* defecto; const char* esperado; };
    const Caso casos[] = {
        {"General", "Titulo", "", "Clientes de Bilbao"},
        {"GENERAL", "titulo", "", "Clientes de Bilbao"},   // sections and keys in any case
        {"General", "Tabla", "", "Clientes"},              // the first of two equal keys
        {"General", "Vacia", "def", "def"},                // empty value gives the default
        {"General", "Comillas", "", "  con blancos  "},    // a quoted value loses its quotes only
        {"General", "Simples", "", "x"},
        {"General", "Oculta", "d", "d"},                   // comment lines hold no keys
        {"campos", "Campo1", "", "Nombre"},                // blanks inside the brackets ignored
        {"General", "Otra", "d", "d"},                     // the first of two equal sections
        {"General", "NoExiste", "d", "d"},
        {"NoExiste", "Titulo", "", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LeerIni(ini, c.seccion, c.clave, c.defecto), QString::fromUtf8(c.esperado))
            << c.seccion << "\\" << c.clave;
    EXPECT_EQ(LeerIni(carpeta.ruta("falta.ini"), "General", "Titulo", "d"), "d");
}

TEST(Ini, UnValorLargoSeCortaA254Caracteres)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ini = carpeta.ruta("largo.ini");
    escribir(ini, "[S]\r\nK=" + QByteArray(300, 'a') + "\r\n");
    EXPECT_EQ(LeerIni(ini, "S", "K"), QString(254, 'a'));
}

TEST(Ini, LeeFicherosEnElJuegoAnsi)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ini = carpeta.ruta("ansi.ini");
    escribir(ini, "[Opci\xf3n]\r\nA\xf1o=Ma\xf1" "ana \x80\r\n");
    EXPECT_EQ(LeerIni(ini, QString::fromUtf8("Opción"), QString::fromUtf8("AÑO")), QString::fromUtf8("Mañana €"));
}

TEST(Ini, EscribeSinTocarLoDemas)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ini = carpeta.ruta("lista.ini");
    escribir(ini, "; cabecera\r\n[General]\r\nTitulo=Viejo\r\nTabla=Clientes\r\n\r\n[Campos]\r\nCampo1=Nombre\r\n");

    EscribirIni(ini, "general", "TITULO", "Nuevo");
    EscribirIni(ini, "GENERAL", "Orden", "Nombre");
    EscribirIni(ini, "Filtros", "Filtro1", "Poblacion = 'Bilbao'");

    EXPECT_EQ(leer(ini), QByteArray("; cabecera\r\n[General]\r\nTitulo=Nuevo\r\nTabla=Clientes\r\nOrden=Nombre\r\n\r\n"
                                    "[Campos]\r\nCampo1=Nombre\r\n[Filtros]\r\nFiltro1=Poblacion = 'Bilbao'\r\n"));
    EXPECT_EQ(LeerIni(ini, "filtros", "filtro1"), "Poblacion = 'Bilbao'");
}

TEST(Ini, CreaElFicheroQueFalta)
{
    pruebas::CarpetaTemporal carpeta;
    const QString ini = carpeta.ruta("nuevo.ini");
    EscribirIni(ini, QString::fromUtf8("Sección"), "Clave", QString::fromUtf8("Año"));
    EXPECT_EQ(LeerIni(ini, QString::fromUtf8("sección"), "clave"), QString::fromUtf8("Año"));
    EXPECT_THROW(EscribirIni(carpeta.ruta("no/existe/x.ini"), "S", "K", "V"), ErrorNumerado);
}

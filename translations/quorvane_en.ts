<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>UserTexts</name>
    <message numerus="yes">
        <location filename="../src/model/UserTexts.cpp" line="+655"/>
        <source>Remove %n prompt(s) from %1?</source>
        <translation>
            <numerusform>Remove %n prompt from %1?</numerusform>
            <numerusform>Remove %n prompts from %1?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+30"/>
        <source>%n word(s)</source>
        <translation>
            <numerusform>%n word</numerusform>
            <numerusform>%n words</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+38"/>
        <source>%n name(s)</source>
        <translation>
            <numerusform>%n name</numerusform>
            <numerusform>%n names</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WorkerPool</name>
    <message numerus="yes">
        <location filename="../src/generate/WorkerPool.cpp" line="+72"/>
        <source>took longer than %n minute(s); ended</source>
        <translation>
            <numerusform>took longer than %n minute; ended</numerusform>
            <numerusform>took longer than %n minutes; ended</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>took longer than %n second(s); ended</source>
        <translation>
            <numerusform>took longer than %n second; ended</numerusform>
            <numerusform>took longer than %n seconds; ended</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>quorvane::CNamesDlg</name>
    <message numerus="yes">
        <location filename="../src/gui/CNamesDlg.cpp" line="+280"/>
        <source>%Ln name(s), %1 shown</source>
        <translation>
            <numerusform>%Ln name, %1 shown</numerusform>
            <numerusform>%Ln names, %1 shown</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>%Ln name(s), %1 shown (%2 as a pass counts them, %3 files)</source>
        <translation>
            <numerusform>%Ln name, %1 shown (%2 as a pass counts them, %3 files)</numerusform>
            <numerusform>%Ln names, %1 shown (%2 as a pass counts them, %3 files)</numerusform>
        </translation>
    </message>
</context>
</TS>

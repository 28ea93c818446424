<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>ListController</name>
    <message numerus="yes">
        <source>Live %n</source>
        <comment>a tab</comment>
        <translation>
            <numerusform>Live %n</numerusform>
            <numerusform>Live %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Upcoming %n</source>
        <comment>a tab</comment>
        <translation>
            <numerusform>Upcoming %n</numerusform>
            <numerusform>Upcoming %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n live-point call(s) left</source>
        <translation>
            <numerusform>%1 of %n live-point call left</numerusform>
            <numerusform>%1 of %n live-point calls left</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ListRules</name>
    <message numerus="yes">
        <source>%n match(es)</source>
        <translation>
            <numerusform>%n match</numerusform>
            <numerusform>%n matches</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n live</source>
        <translation>
            <numerusform>%n live</numerusform>
            <numerusform>%n live</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n today</source>
        <translation>
            <numerusform>%n today</numerusform>
            <numerusform>%n today</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsText</name>
    <message numerus="yes">
        <source>%1 plan: %n call(s)/day ≈ %2 of live points at this rate. Calls are only made while the tray match is live.</source>
        <translation>
            <numerusform>%1 plan: %n call/day ≈ %2 of live points at this rate. Calls are only made while the tray match is live.</numerusform>
            <numerusform>%1 plan: %n calls/day ≈ %2 of live points at this rate. Calls are only made while the tray match is live.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n call(s) left today</source>
        <translation>
            <numerusform>%1 of %n call left today</numerusform>
            <numerusform>%1 of %n calls left today</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StatusText</name>
    <message numerus="yes">
        <source>%n live match(es)</source>
        <translation>
            <numerusform>%n live match</numerusform>
            <numerusform>%n live matches</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n live</source>
        <translation>
            <numerusform>%n live</numerusform>
            <numerusform>%n live</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n live matches</source>
        <comment>the spoken summary; English keeps the plural for 1 too</comment>
        <translation>
            <numerusform>%n live matches</numerusform>
            <numerusform>%n live matches</numerusform>
        </translation>
    </message>
</context>
</TS>
